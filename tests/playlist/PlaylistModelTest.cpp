/*
 * Exercises the playlist model without a view: the entries, the selection and the current index,
 * which have to stay in step when rows are removed or moved. Most tests fill a model with numbered
 * entries, select rows, set the current index, run one operation and compare all three. The
 * current index has to be set after filling, because it is clamped to the rows present.
 */
#include "playlist/PlaylistModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

using Lines = std::vector<std::string>;

// Each entry carries its starting row in its name, so an expected order such as e0, e2, e4 shows
// directly which rows went.
PlaylistModel& Fill(PlaylistModel& model, int count) {
  Lines entries;
  for (int i = 0; i < count; ++i) entries.push_back("e" + std::to_string(i));
  model.Assign(std::move(entries));
  return model;
}

// Adds to the selection and clears nothing, so rows selected earlier stay selected.
void Select(PlaylistModel& model, std::initializer_list<int> rows) {
  for (int row : rows) model.SetSelected(row, true);
}

TEST(PlaylistModel, CurrentIndexStartsAtZeroAndStaysInRange) {
  PlaylistModel model;
  EXPECT_EQ(model.PlaylistCurrentIndex(), 0);
  Fill(model, 3);
  EXPECT_EQ(model.PlaylistCurrentIndex(), 0);
  // With three rows, 7 is cut to the last row, 2, and -5 below is raised to -1, the value for no
  // current row.
  model.SetPlaylistCurrentIndex(7);
  EXPECT_EQ(model.PlaylistCurrentIndex(), 2);
  model.SetPlaylistCurrentIndex(-5);
  EXPECT_EQ(model.PlaylistCurrentIndex(), -1);
  model.SetPlaylistCurrentIndex(2);
  model.Clear();
  // A cleared model reports -1, although a newly built one, equally empty, starts at 0.
  EXPECT_EQ(model.PlaylistCurrentIndex(), -1);
  EXPECT_EQ(model.PlaylistEntryCount(), 0);
}

TEST(PlaylistModel, RemovingRowsKeepsTheCurrentEntry) {
  struct Case {
    const char* name;
    bool crop;
    std::initializer_list<int> selected;
    int current;
    Lines left;
    int currentAfter;
  };
  // The index after a removal is the number of kept rows above the current one. With current row 4
  // and rows 1 and 3 deleted, rows 0 and 2 remain above it, which gives 2. If the current row
  // itself goes, the same count points at its successor, limited to the last row.
  const Case cases[] = {
      {"delete rows above the current one", false, {1, 3}, 4, {"e0", "e2", "e4"}, 2},
      {"delete the current row: the next one becomes current", false, {2}, 2, {"e0", "e1", "e3", "e4"}, 2},
      {"delete the current last row: the new last one", false, {3, 4}, 4, {"e0", "e1", "e2"}, 2},
      {"delete below the current row", false, {3}, 1, {"e0", "e1", "e2", "e4"}, 1},
      {"delete everything", false, {0, 1, 2, 3, 4}, 3, {}, -1},
      {"delete with nothing selected", false, {}, 3, {"e0", "e1", "e2", "e3", "e4"}, 3},
      {"crop keeps the selected rows", true, {1, 4}, 4, {"e1", "e4"}, 1},
      {"crop with nothing selected empties the list", true, {}, 2, {}, -1},
  };
  for (const Case& c : cases) {
    PlaylistModel model;
    Fill(model, 5);
    Select(model, c.selected);
    model.SetPlaylistCurrentIndex(c.current);
    const int removed = c.crop ? model.CropSelected() : model.DeleteSelected();
    EXPECT_EQ(model.Entries(), c.left) << c.name;
    EXPECT_EQ(removed, 5 - static_cast<int>(c.left.size())) << c.name;
    EXPECT_EQ(model.PlaylistCurrentIndex(), c.currentAfter) << c.name;
  }
}

TEST(PlaylistModel, RemovalKeepsTheSelectionOfTheRowsLeftAndIsOneReset) {
  PlaylistModel model;
  Fill(model, 5);
  Select(model, {1, 3});
  int resets = 0, removals = 0;
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
  QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] { ++removals; });
  model.CropSelected();
  // Cropping to rows 1 and 3 drops three separate rows, yet listeners must get a single reset and
  // no rowsRemoved signals.
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(removals, 0);
  EXPECT_TRUE(model.IsSelected(0));
  EXPECT_TRUE(model.IsSelected(1));
}

TEST(PlaylistModel, MovingAnEntryCarriesTheCurrentIndexAlong) {
  struct Case {
    const char* name;
    int source, target, current;
    Lines order;
    int currentAfter;
  };
  // The target is the row where the entry ends up. Moving row 0 to row 3 shifts rows 1 to 3 up by
  // one, so a current index of 3 becomes 2; moving row 5 to row 2 pushes a current index of 2 down
  // to 3.
  const Case cases[] = {
      {"row 0 onto the current row 3", 0, 3, 3, {"e1", "e2", "e3", "e0", "e4", "e5"}, 2},
      {"row 5 onto the current row 2", 5, 2, 2, {"e0", "e1", "e5", "e2", "e3", "e4"}, 3},
      {"the current row 1 onto row 4", 1, 4, 1, {"e0", "e2", "e3", "e4", "e1", "e5"}, 4},
      {"below the last row: to the end", 2, -1, 0, {"e0", "e1", "e3", "e4", "e5", "e2"}, 0},
      {"past the current row from above", 0, 5, 3, {"e1", "e2", "e3", "e4", "e5", "e0"}, 2},
      {"both below the current row", 4, 5, 1, {"e0", "e1", "e2", "e3", "e5", "e4"}, 1},
      {"onto itself", 2, 2, 2, {"e0", "e1", "e2", "e3", "e4", "e5"}, 2},
  };
  for (const Case& c : cases) {
    PlaylistModel model;
    Fill(model, 6);
    model.SetSelected(c.source, true);
    model.SetPlaylistCurrentIndex(c.current);
    model.MoveEntry(c.source, c.target);
    EXPECT_EQ(model.Entries(), c.order) << c.name;
    EXPECT_EQ(model.PlaylistCurrentIndex(), c.currentAfter) << c.name;
    // A negative target means the end, which is row 5 of six.
    const int landed = c.target < 0 ? 5 : c.target;
    EXPECT_TRUE(model.IsSelected(landed)) << c.name << ": the selection moves with the entry";
  }
}

TEST(PlaylistModel, SelectionOperationsAndFirstSelection) {
  PlaylistModel model;
  Fill(model, 8);
  EXPECT_EQ(model.GetFirstSelection(), -1);
  // Selected out of order on purpose: the first selection is the lowest row, not the one selected
  // first. Inverting 2, 5 and 7 then leaves 0 as the lowest.
  Select(model, {5, 2, 7});
  EXPECT_EQ(model.GetFirstSelection(), 2);
  model.InverseSelection();
  EXPECT_EQ(model.GetFirstSelection(), 0);
  EXPECT_FALSE(model.IsSelected(2));
  EXPECT_TRUE(model.IsSelected(3));
  model.SelectNone();
  EXPECT_EQ(model.GetFirstSelection(), -1);
  model.SelectAll();
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(model.IsSelected(i));
  model.Assign({"x"});
  EXPECT_EQ(model.GetFirstSelection(), -1) << "a new list starts unselected";
}

}  // namespace
}  // namespace vantrel
