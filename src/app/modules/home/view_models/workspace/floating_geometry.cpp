/*
 * Converts between stored window fractions and pixel rectangles, and keeps size and position
 * within the workspace. Sizes are settled first, because the room left for the position depends on
 * them. The conversions to fractions divide by the workspace size, so callers must pass one whose
 * sides are not zero.
 */
#include "app/modules/home/view_models/workspace/floating_geometry.h"

#include <algorithm>

namespace tavrin {

namespace {

// The lower bound gives way when the workspace is smaller than the minimum: a minimum of 300 with
// 200 available yields 200. It also keeps the bounds in the order std::clamp needs.
double clampSide(double value, double minimum, double available)
{
    return std::clamp(value, std::min(minimum, available), available);
}

} // namespace

QRectF FloatingGeometry::clamp(const QRectF &rect, const QSizeF &workspace, const QSizeF &minimum)
{
    const double width = clampSide(rect.width(), minimum.width(), workspace.width());
    const double height = clampSide(rect.height(), minimum.height(), workspace.height());
    // Uses the clamped width, not the requested one: a window 400 wide in a workspace of 1000 can
    // start at 600 at most.
    const double left = std::clamp(rect.left(), 0.0, std::max(0.0, workspace.width() - width));
    const double top = std::clamp(rect.top(), 0.0, std::max(0.0, workspace.height() - height));
    return {left, top, width, height};
}

DockBounds FloatingGeometry::normalize(const QRectF &rect, const QSizeF &workspace)
{
    return {rect.left() / workspace.width(), rect.top() / workspace.height(), rect.width() / workspace.width(),
            rect.height() / workspace.height()};
}

QRectF FloatingGeometry::windowRect(const FloatingDockWindow &window, const QSizeF &workspace, const QSizeF &minimum)
{
    // The stored fractions are left alone while a window is maximised; they just do not count for
    // its rectangle.
    if (window.maximized)
        return {QPointF(0, 0), workspace};
    const double w = workspace.width();
    const double h = workspace.height();
    return clamp(QRectF(window.left * w, window.top * h, window.width * w, window.height * h), workspace, minimum);
}

QRectF FloatingGeometry::floatRect(const QSizeF &workspace, const QSizeF &minimum, const QSizeF &defaultSize,
                                   std::optional<QPointF> position, std::optional<QSizeF> size)
{
    const double w = workspace.width();
    const double h = workspace.height();
    const QSizeF wanted = size.value_or(defaultSize);
    const double width = std::max(std::min(minimum.width(), w), std::min(wanted.width(), w));
    const double height = std::max(std::min(minimum.height(), h), std::min(wanted.height(), h));
    const QPointF at = position.value_or(QPointF(0.33 * w, 0.25 * h));
    return {std::clamp(at.x(), 0.0, std::max(0.0, w - width)), std::clamp(at.y(), 0.0, std::max(0.0, h - height)),
            width, height};
}

QRectF FloatingGeometry::movedTo(const QRectF &current, const QPointF &pointer, const QSizeF &workspace,
                                 const QSizeF &minimum)
{
    // For a window 400 wide and the pointer at (500, 100), the left edge goes to 300 and the top
    // to 82, before clamping.
    const QRectF moved(pointer.x() - current.width() / 2, pointer.y() - grabOffset, current.width(),
                       current.height());
    return clamp(moved, workspace, minimum);
}

FloatingDockWindow FloatingGeometry::resized(const FloatingDockWindow &window, const QPointF &delta,
                                             const QSizeF &workspace, const QSizeF &minimum)
{
    const QRectF current = windowRect(window, workspace, minimum);
    // Each side is limited by the whole workspace, not by the room right of the window. At left
    // 600 in a workspace of 1000, growing from 300 to 500 puts the right edge at 1100; clamp()
    // later moves the left edge to 500.
    const double width = clampSide(current.width() + delta.x(), minimum.width(), workspace.width());
    const double height = clampSide(current.height() + delta.y(), minimum.height(), workspace.height());
    // A fresh window rather than a copy: fields not set below, such as the maximised flag and the
    // restore bounds, take their defaults.
    FloatingDockWindow next;
    next.panelId = window.panelId;
    next.left = current.left() / workspace.width();
    next.top = current.top() / workspace.height();
    next.width = width / workspace.width();
    next.height = height / workspace.height();
    return next;
}

} // namespace tavrin
