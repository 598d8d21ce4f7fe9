#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

class QMenu;
class QPainter;
class QWidget;

namespace tavrin {

// The sign in front of a quote row's menu entry.
enum class QuoteRowMenuIcon {
    // Arrows up and down: buy or sell.
    trade,
    lineChart,
    checkCircle,
    starFilled,
    starOutlined,
};

// One entry of a quote row's menu: the value handed back when chosen, its
// source text, whether it can be chosen, and its sign in the sign's colour.
struct QuoteRowMenuEntry {
    QString value;
    QString text;
    bool enabled = true;
    QuoteRowMenuIcon icon = QuoteRowMenuIcon::trade;
    QColor iconColor = {};
};

// The pop-up menu of a quote row (the watchlist's and the screener's): the
// entries in order with a divider between neighbours, texts translated, in
// the desktop menu style with items of the given height (0 keeps the
// style's own). Choosing an entry hands its value to `choose` in a later
// turn of the event loop, when the row still exists. The menu is
// the row's child and deletes itself once closed; the caller pops it up
// (never exec(), which would start a nested event loop).
QMenu *buildRowMenu(QWidget *row, const QList<QuoteRowMenuEntry> &entries,
                    std::function<void(const QString &value)> choose, int itemHeight = 0);

// A five-pointed star filling the box's width, filled for a favourite: the
// rows' star buttons and their menus draw the same one.
void paintFavoriteStar(QPainter &painter, const QRectF &box, bool filled, const QColor &color);

} // namespace tavrin
