#pragma once

#include "theme/icon.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace tavrin {

// One entry of a quote row's menu: the value handed back when chosen, its
// source text, whether it can be chosen, and its sign (a catalogue icon
// drawn in a 16 px box: arrows up and down for a trade, a line chart, a
// ticked disc, the menu's star) in the sign's colour.
struct QuoteRowMenuEntry {
    QString value;
    QString text;
    bool enabled = true;
    Icon icon = Icon::klineVerticalSwap;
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

} // namespace tavrin
