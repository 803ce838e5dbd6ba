/*
 * Lays out a widget's children along its edges, by an alignment kept in dynamic properties of each
 * child. SetAlign stores the alignment and lays out the parent at once; a Panel repeats the layout
 * when it is resized or a child leaves. AlignChildren works from the current geometry and keeps no
 * state of its own, so it can be run again at any time.
 */
#include "Panel.h"

#include <QChildEvent>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace vantrel {
namespace {

constexpr char kAlignProperty[] = "vantrelAlign";
// QWidget::raise() reorders a parent's children, so the order in which
// children were first aligned is kept apart from it.
constexpr char kAlignOrderProperty[] = "vantrelAlignOrder";

std::uint64_t NextAlignOrder() {
  static std::uint64_t next = 0;  // main thread only, as every widget call
  return ++next;
}

}  // namespace

void SetAlign(QWidget& child, Align align) {
  // The number is given once: a child switched from Top to Left and back keeps its place among its
  // siblings.
  if (!child.property(kAlignOrderProperty).isValid()) {
    child.setProperty(kAlignOrderProperty, QVariant::fromValue<qulonglong>(NextAlignOrder()));
  }
  child.setProperty(kAlignProperty, static_cast<int>(align));
  if (QWidget* parent = child.parentWidget(); parent != nullptr && !child.isWindow()) AlignChildren(*parent);
}

Align AlignOf(const QWidget& child) {
  const QVariant value = child.property(kAlignProperty);
  if (!value.isValid()) return Align::None;
  const int align = value.toInt();
  // A property can hold any value, so a number outside the enum's range counts as None.
  return align >= static_cast<int>(Align::None) && align <= static_cast<int>(Align::Client) ? static_cast<Align>(align)
                                                                                             : Align::None;
}

void AlignChildren(QWidget& parent) {
  std::vector<QWidget*> aligned;
  for (QObject* object : parent.children()) {
    auto* child = qobject_cast<QWidget*>(object);
    // A hidden child takes no room; windows are not laid out in their owner.
    if (child == nullptr || child->isWindow() || child->isHidden() || AlignOf(*child) == Align::None) continue;
    aligned.push_back(child);
  }
  std::stable_sort(aligned.begin(), aligned.end(), [](const QWidget* a, const QWidget* b) {
    return a->property(kAlignOrderProperty).toULongLong() < b->property(kAlignOrderProperty).toULongLong();
  });

  const QRect client = parent.contentsRect();
  int left = client.left();
  int top = client.top();
  // QRect::right() would be one less than this, so the edges are built from the width and height.
  int right = client.left() + client.width();   // exclusive
  int bottom = client.top() + client.height();  // exclusive
  const auto place = [](QWidget* child, int x, int y, int w, int h) {
    // Once the room is used up, the space between the edges can be negative; the child then gets
    // size 0.
    child->setGeometry(x, y, std::max(w, 0), std::max(h, 0));
  };
  // The order of passes decides who gets the corners: Top and Bottom span the full width, Left and
  // Right share the height between them, Client takes the rest. In a 200x100 client area at (0,
  // 0), a Top 20 high, a Bottom 10 high and a Left 50 wide leave Client at (50, 20) with 150x70.
  for (Align pass : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
    for (QWidget* child : aligned) {
      if (AlignOf(*child) != pass) continue;
      // A child keeps its own height at Top or Bottom and its own width at Left or Right; the
      // other measure is replaced.
      const int w = child->width();
      const int h = child->height();
      switch (pass) {
        case Align::Top:
          place(child, left, top, right - left, h);
          top += h;
          break;
        case Align::Bottom:
          place(child, left, bottom - h, right - left, h);
          bottom -= h;
          break;
        case Align::Left:
          place(child, left, top, w, bottom - top);
          left += w;
          break;
        case Align::Right:
          place(child, right - w, top, w, bottom - top);
          right -= w;
          break;
        case Align::Client:
          // No edge moves here, so several Client children get the same rectangle.
          place(child, left, top, right - left, bottom - top);
          break;
        case Align::None:
          break;
      }
    }
  }
}

Panel::Panel(QWidget* parent, const char* name, Align align) : QWidget(parent) {
  if (name != nullptr) setObjectName(QString::fromUtf8(name));
  setMouseTracking(true);
  // Lays out the parent right away, so the panel already has its place when the constructor
  // returns, if the parent is set.
  if (align != Align::None) SetAlign(*this, align);
}

void Panel::resizeEvent(QResizeEvent*) { AlignChildren(*this); }

void Panel::childEvent(QChildEvent* event) {
  // A child that is added is aligned when SetAlign is called on it; one that
  // leaves gives its room back.
  if (event->removed()) AlignChildren(*this);
  QWidget::childEvent(event);
}

void Panel::mousePressEvent(QMouseEvent* event) { mouse_.Press(*this, *event); }
void Panel::mouseMoveEvent(QMouseEvent* event) { mouse_.Move(*this, *event); }
void Panel::mouseReleaseEvent(QMouseEvent* event) { mouse_.Release(*this, *event); }
void Panel::mouseDoubleClickEvent(QMouseEvent* event) { mouse_.DoubleClick(*this, *event); }

}  // namespace vantrel
