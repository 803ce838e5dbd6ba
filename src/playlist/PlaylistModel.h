// The playlist: its entries in playing order, one entry string each (see
// common/PlaylistEntry.h), the user's selection, and the list model the
// playlist view shows. Bulk changes are one model reset or one insert, never
// per-row signals, so 100,000 entries load, select and delete at once.
// Qt Core only (no widgets). Main thread only.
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
  // Entry index; the caller checks 0 <= index < Count().
  const std::string& Entry(std::int32_t index) const { return entries_[static_cast<std::size_t>(index)]; }
  const std::vector<std::string>& Entries() const { return entries_; }

  void SetEntry(std::int32_t index, std::string entry);   // one row changed
  void Assign(std::vector<std::string> entries);          // replaces all; selection cleared; one reset
  void Append(std::vector<std::string> entries);          // one insert at the end
  void Clear();

  // Selection flags, one per entry.
  bool IsSelected(std::int32_t index) const;
  void SetSelected(std::int32_t index, bool selected);

 protected:
  std::vector<std::string> entries_;
  std::vector<std::uint8_t> selected_;
};

}  // namespace vantrel
