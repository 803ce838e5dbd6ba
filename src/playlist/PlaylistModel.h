// The playlist: its entries in playing order, one entry string each (see
// common/PlaylistEntry.h), the user's selection, the current entry, and the
// list model the playlist view shows. Bulk changes are one model reset or one
// insert, never per-row signals, so 100,000 entries load, select and delete
// at once. Qt Core only (no widgets). Main thread only.
//
// The current index (the entry last chosen for playing) is kept in range by
// every operation: it is -1 (none) or a valid row. It starts at 0, so the
// first row counts as current before anything has played; on an empty list
// that becomes -1 as soon as the list is filled or cleared.
#pragma once

#include <QAbstractListModel>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

class PlaylistModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
  // The number of entries; there is no second counter that could drift.
  std::int32_t PlaylistEntryCount() const { return Count(); }
  // Entry index; the caller checks 0 <= index < Count().
  const std::string& Entry(std::int32_t index) const { return entries_[static_cast<std::size_t>(index)]; }
  const std::vector<std::string>& Entries() const { return entries_; }

  void SetEntry(std::int32_t index, std::string entry);   // one row changed
  void Assign(std::vector<std::string> entries);          // replaces all; selection cleared; one reset
  void Append(std::vector<std::string> entries);          // one insert at the end
  void Clear();

  // Removes the selected rows (DeleteSelected) or the unselected ones
  // (CropSelected) in one pass. The current index follows its entry: each
  // removed row above it moves it up by one; when the current row itself goes,
  // the row after it becomes current (the last row when none follows).
  // Returns the number of rows removed.
  std::int32_t DeleteSelected();
  std::int32_t CropSelected();

  // Moves the entry at source to target (-1: to the end); the others keep
  // their order and the current index follows the current entry.
  void MoveEntry(std::int32_t source, std::int32_t target);

  // Selection flags, one per entry.
  bool IsSelected(std::int32_t index) const;
  void SetSelected(std::int32_t index, bool selected);
  // Rows first..last (either order, cut to the list) selected or unselected in one pass.
  void SetSelectedRange(std::int32_t first, std::int32_t last, bool selected);
  void SelectAll();
  void SelectNone();
  void InverseSelection();
  // The smallest selected index, or -1 when nothing is selected.
  std::int32_t GetFirstSelection() const;

  std::int32_t PlaylistCurrentIndex() const { return currentIndex_; }
  // Stores index, brought into -1 .. Count() - 1.
  void SetPlaylistCurrentIndex(std::int32_t index);

 protected:
  std::int32_t RemoveWhere(bool selected);
  void ClampCurrentIndex();
  void AllSelectionChanged();

  std::vector<std::string> entries_;
  std::vector<std::uint8_t> selected_;
  std::int32_t currentIndex_ = 0;
};

}  // namespace vantrel
