#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace qx {

// The top-left of a window frame of size `frame` that wants to stand at `wanted`: there, or
// moved the least that keeps the whole frame inside `area`. A frame larger than the area keeps
// to the area's top and left, so that its title bar can be reached.
QPoint insideArea(const QRect& area, const QSize& frame, const QPoint& wanted);

// Where a window's frame wants its top-left, given its screen's available area and the
// frame's size.
using Placement = std::function<QPoint(const QRect& area, const QSize& frame)>;

// Places the top-level `window` (a child widget is only moved) where `placement` says, wholly
// inside its screen's available area. A window manager frames a window only once it is shown: when
// the frame then turns out larger, the window is placed again, once.
void placeInsideScreen(QWidget* window, const Placement& placement);
void placeInsideScreen(QWidget* window, const QPoint& wanted);

} // namespace qx
