/*
 * Checks how aligned children share the area of a parent and when the layout is redone. The table
 * test sets geometry and alignment on plain widgets and calls AlignChildren itself. The later
 * tests cover raised, hidden and deleted children, then the realigning that a Panel or SkinWindow
 * does when its own size changes.
 */
#include <gtest/gtest.h>

#include <QRect>
#include <memory>
#include <vector>

#include "platform/skinkit/Panel.h"
#include "platform/skinkit/SkinWindow.h"

namespace vantrel {
namespace {

struct Child {
  Align align;
  QRect own;       // geometry before aligning (only the aligned side's size counts)
  QRect expected;  // after aligning in a 100 x 80 parent
};

TEST(AlignChildren, PlacesTopBottomLeftRightThenClient) {
  struct Case {
    const char* name;
    std::vector<Child> children;  // in creation order
  };
  // In the first case top and bottom take 10 and 20 of the 80 rows, leaving 50; left and right
  // take 15 and 30 of the 100 columns, leaving 55 for the client. The client is created first but
  // still gets the remainder, so the kind of alignment counts before creation order.
  const Case cases[] = {
      {"one of each, created client first",
       {{Align::Client, {0, 0, 5, 5}, {15, 10, 55, 50}},
        {Align::Right, {0, 0, 30, 5}, {70, 10, 30, 50}},
        {Align::Left, {0, 0, 15, 5}, {0, 10, 15, 50}},
        {Align::Bottom, {0, 0, 5, 20}, {0, 60, 100, 20}},
        {Align::Top, {0, 0, 5, 10}, {0, 0, 100, 10}}}},
      {"two tops stack in creation order",
       {{Align::Top, {0, 0, 1, 14}, {0, 0, 100, 14}}, {Align::Top, {0, 0, 1, 6}, {0, 14, 100, 6}}}},
      {"two bottoms stack up from the edge",
       {{Align::Bottom, {0, 0, 1, 14}, {0, 66, 100, 14}}, {Align::Bottom, {0, 0, 1, 6}, {0, 60, 100, 6}}}},
      {"two lefts and two rights",
       {{Align::Left, {0, 0, 10, 1}, {0, 0, 10, 80}},
        {Align::Left, {0, 0, 20, 1}, {10, 0, 20, 80}},
        {Align::Right, {0, 0, 5, 1}, {95, 0, 5, 80}},
        {Align::Right, {0, 0, 7, 1}, {88, 0, 7, 80}}}},
      {"none keeps its geometry", {{Align::None, {3, 4, 5, 6}, {3, 4, 5, 6}}}},
      {"more than fits: client gets no room, not a negative one",
       {{Align::Top, {0, 0, 1, 50}, {0, 0, 100, 50}},
        {Align::Bottom, {0, 0, 1, 50}, {0, 30, 100, 50}},
        {Align::Client, {0, 0, 1, 1}, {0, 50, 100, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Panel parent;
    parent.resize(100, 80);
    std::vector<QWidget*> made;
    for (const Child& child : c.children) {
      auto* widget = new QWidget(&parent);  // owned by parent
      widget->setGeometry(child.own);
      SetAlign(*widget, child.align);
      made.push_back(widget);
    }
    // The parent is never shown, so the layout is requested directly instead of waiting for a
    // resize event.
    AlignChildren(parent);
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->geometry(), c.children[i].expected) << i;
  }
}

TEST(AlignChildren, RaisingAChildKeepsCreationOrderHiddenTakesNoRoomRemovedGivesItBack) {
  Panel parent;
  parent.resize(100, 80);
  auto* first = new QWidget(&parent);
  first->resize(1, 10);
  SetAlign(*first, Align::Top);
  auto* second = new QWidget(&parent);
  second->resize(1, 20);
  SetAlign(*second, Align::Top);
  auto* client = new Panel(&parent, "ClientPanel", Align::Client);

  first->raise();  // reorders Qt's child list, not the layout
  // The tops take 10 + 20 rows in creation order, so the client starts at y = 30 and keeps 50.
  AlignChildren(parent);
  EXPECT_EQ(first->geometry(), QRect(0, 0, 100, 10));
  EXPECT_EQ(second->geometry(), QRect(0, 10, 100, 20));
  EXPECT_EQ(client->geometry(), QRect(0, 30, 100, 50));
  EXPECT_EQ(AlignOf(*client), Align::Client);
  EXPECT_EQ(client->objectName(), "ClientPanel");

  // The hidden child's 20 rows go to the client, which moves up to y = 10 and grows to 70 rows.
  second->hide();
  AlignChildren(parent);
  EXPECT_EQ(client->geometry(), QRect(0, 10, 100, 70));

  delete first;  // the panel realigns by itself
  // The second top is still hidden, so nothing takes room and the client fills the whole panel.
  EXPECT_EQ(client->geometry(), QRect(0, 0, 100, 80));
}

TEST(AlignChildren, PanelAndSkinWindowRealignWhenResized) {
  Panel panel;
  panel.resize(50, 50);
  // Declared after its parent, this stack object is destroyed first and leaves the parent's child
  // list. In the reverse order the parent would try to delete it.
  Panel inner(&panel, "Inner", Align::Client);
  panel.resize(70, 40);
  panel.show();  // a hidden widget receives its resize events when shown
  EXPECT_EQ(inner.geometry(), QRect(0, 0, 70, 40));

  SkinWindow window("PlayListEditorForm");
  Panel bottom(&window, "Bottom", Align::Bottom);
  // Just the height of 12 counts here: the bottom edge gives y = 60 - 12 = 48, and after the
  // resize 100 - 12 = 88.
  bottom.resize(1, 12);
  window.SetBounds(0, 0, 80, 60);
  window.show();
  EXPECT_EQ(bottom.geometry(), QRect(0, 48, 80, 12));
  window.SetBounds(0, 0, 90, 100);
  EXPECT_EQ(bottom.geometry(), QRect(0, 88, 90, 12));
}

TEST(Align, UnsetOrUnknownIsNone) {
  QWidget widget;
  EXPECT_EQ(AlignOf(widget), Align::None);
  // The number goes straight into the property, past SetAlign, and must not come back cast to an
  // alignment.
  widget.setProperty("vantrelAlign", 42);
  EXPECT_EQ(AlignOf(widget), Align::None);
}

}  // namespace
}  // namespace vantrel
