#include "playlist/PlaylistModel.h"

namespace vantrel {

int PlaylistModel::rowCount(const QModelIndex& parent) const {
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
  endResetModel();
}

void PlaylistModel::Append(std::vector<std::string> entries) {
  if (entries.empty()) return;
  const int first = Count();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(entries.size()) - 1);
  entries_.reserve(entries_.size() + entries.size());
  for (std::string& entry : entries) entries_.push_back(std::move(entry));
  selected_.resize(entries_.size(), 0);
  endInsertRows();
}

void PlaylistModel::Clear() { Assign({}); }

bool PlaylistModel::IsSelected(std::int32_t index) const {
  return index >= 0 && index < Count() && selected_[static_cast<std::size_t>(index)] != 0;
}

void PlaylistModel::SetSelected(std::int32_t index, bool selected) {
  if (index < 0 || index >= Count()) return;
  selected_[static_cast<std::size_t>(index)] = selected ? 1 : 0;
  const QModelIndex changed = this->index(index);
  emit dataChanged(changed, changed);
}

}  // namespace vantrel
