/*
 * Keeps entries and selection flags in two parallel vectors that must have the same length and
 * order, since every flag is found by its entry's row. Each operation that adds, removes or moves
 * entries does the same to the flags, and those that can put the current index out of range finish
 * with ClampCurrentIndex. Changes to entries and flags are announced through Qt's model signals; a
 * change of the current index alone is not, so the caller repaints.
 */
#include "playlist/PlaylistModel.h"

#include <algorithm>

namespace vantrel {

int PlaylistModel::rowCount(const QModelIndex& parent) const {
  // A flat list: only the invisible root has rows, and an entry has no children.
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= Count()) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(Entry(index.row()));
  return {};
}

void PlaylistModel::SetEntry(std::int32_t index, std::string entry) {
  if (index < 0 || index >= Count()) return;
  entries_[static_cast<std::size_t>(index)] = std::move(entry);
  const QModelIndex changed = this->index(index);
  emit dataChanged(changed, changed);
}

void PlaylistModel::Assign(std::vector<std::string> entries) {
  beginResetModel();
  entries_ = std::move(entries);
  selected_.assign(entries_.size(), 0);
  // The current index stays by number, not by entry: 7 becomes 2 when three entries are assigned,
  // and -1 stays -1.
  ClampCurrentIndex();
  endResetModel();
}

void PlaylistModel::Append(std::vector<std::string> entries) {
  if (entries.empty()) return;
  const int first = Count();
  // Qt wants the first and last new row, both included: 3 entries added to 10 are rows 10 to 12.
  // The early return above keeps an empty range from reaching it.
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(entries.size()) - 1);
  entries_.reserve(entries_.size() + entries.size());
  for (std::string& entry : entries) entries_.push_back(std::move(entry));
  selected_.resize(entries_.size(), 0);
  endInsertRows();
}

void PlaylistModel::Clear() { Assign({}); }

// Closes the gaps by moving each kept row down to position kept, so order is preserved in one
// pass. Example: of A B C D E with D current (3), deleting B and D leaves A C E; one removed row
// lay above, so the index becomes 2, which is E. If E goes as well, 2 is clamped to 1, which is C.
std::int32_t PlaylistModel::RemoveWhere(bool selected) {
  const std::uint8_t removeFlag = selected ? 1 : 0;
  const std::size_t count = entries_.size();
  std::size_t kept = 0;
  std::int32_t removedAboveCurrent = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (selected_[i] == removeFlag) {
      if (static_cast<std::int32_t>(i) < currentIndex_) ++removedAboveCurrent;
      continue;
    }
    if (kept != i) {
      entries_[kept] = std::move(entries_[i]);
      selected_[kept] = selected_[i];
    }
    ++kept;
  }
  const auto removed = static_cast<std::int32_t>(count - kept);
  // With nothing removed no row has moved either, so views need no reset and keep their scroll
  // position and caret.
  if (removed == 0) return 0;
  beginResetModel();
  entries_.resize(kept);
  selected_.resize(kept);
  currentIndex_ -= removedAboveCurrent;
  ClampCurrentIndex();
  endResetModel();
  return removed;
}

std::int32_t PlaylistModel::DeleteSelected() { return RemoveWhere(true); }

// With nothing selected this removes every row, whereas DeleteSelected removes none.
std::int32_t PlaylistModel::CropSelected() { return RemoveWhere(false); }

void PlaylistModel::MoveEntry(std::int32_t source, std::int32_t target) {
  const std::int32_t count = Count();
  if (source < 0 || source >= count) return;
  if (target < 0 || target >= count) target = count - 1;
  // Needed before beginMoveRows, which refuses a move of a row onto its own place.
  if (target == source) return;
  const std::int32_t current = currentIndex_;
  // Qt names the row before which the moved row lands, counted before the move.
  beginMoveRows(QModelIndex(), source, source, QModelIndex(), target > source ? target + 1 : target);
  const auto from = entries_.begin() + source;
  const auto to = entries_.begin() + target;
  const auto flagFrom = selected_.begin() + source;
  const auto flagTo = selected_.begin() + target;
  if (target > source) {
    // Rotating shifts the rows between by one: in A B C D, moving 1 to 3 gives A C D B, and moving
    // 3 to 1 gives A D B C. The flags get the same rotation, so the selection travels with its
    // entries.
    std::rotate(from, from + 1, to + 1);
    std::rotate(flagFrom, flagFrom + 1, flagTo + 1);
  } else {
    std::rotate(to, from, from + 1);
    std::rotate(flagTo, flagFrom, flagFrom + 1);
  }
  if (current == source) {
    currentIndex_ = target;
  } else if (source < current && target >= current) {
    currentIndex_ = current - 1;
  } else if (source > current && target <= current) {
    currentIndex_ = current + 1;
  }
  endMoveRows();
}

bool PlaylistModel::IsSelected(std::int32_t index) const {
  return index >= 0 && index < Count() && selected_[static_cast<std::size_t>(index)] != 0;
}

void PlaylistModel::SetSelected(std::int32_t index, bool selected) {
  if (index < 0 || index >= Count()) return;
  selected_[static_cast<std::size_t>(index)] = selected ? 1 : 0;
  const QModelIndex changed = this->index(index);
  emit dataChanged(changed, changed);
}

void PlaylistModel::SetSelectedRange(std::int32_t first, std::int32_t last, bool selected) {
  if (first > last) std::swap(first, last);
  first = std::max(first, std::int32_t{0});
  last = std::min(last, Count() - 1);
  // Empty after cutting when the range lies wholly outside the list or the list is empty: in 10
  // rows, 12 to 15 becomes 12 to 9. A range of 12 to 7 is swapped and cut to 7 to 9.
  if (first > last) return;
  std::fill(selected_.begin() + first, selected_.begin() + last + 1, std::uint8_t{selected ? 1 : 0});
  emit dataChanged(index(first), index(last));
}

void PlaylistModel::AllSelectionChanged() {
  if (entries_.empty()) return;
  emit dataChanged(index(0), index(Count() - 1));
}

void PlaylistModel::SelectAll() {
  std::fill(selected_.begin(), selected_.end(), std::uint8_t{1});
  AllSelectionChanged();
}

void PlaylistModel::SelectNone() {
  std::fill(selected_.begin(), selected_.end(), std::uint8_t{0});
  AllSelectionChanged();
}

void PlaylistModel::InverseSelection() {
  for (std::uint8_t& flag : selected_) flag = flag ? 0 : 1;
  AllSelectionChanged();
}

std::int32_t PlaylistModel::GetFirstSelection() const {
  // Searches for exactly 1, so flags must be stored as 0 or 1, not as any other non-zero value.
  const auto found = std::find(selected_.begin(), selected_.end(), std::uint8_t{1});
  return found == selected_.end() ? -1 : static_cast<std::int32_t>(found - selected_.begin());
}

void PlaylistModel::SetPlaylistCurrentIndex(std::int32_t index) {
  currentIndex_ = index;
  ClampCurrentIndex();
}

void PlaylistModel::ClampCurrentIndex() {
  // On an empty list both bounds are -1, so the result is -1.
  currentIndex_ = std::clamp(currentIndex_, std::int32_t{-1}, Count() - 1);
}

}  // namespace vantrel
