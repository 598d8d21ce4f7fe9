#pragma once

#include <QColor>

class QWidget;

namespace tavrin {

// The role colours shared by the panels of the trade destination, each
// with a dark and a light value picked by the theme in effect for the view.
class TradeDeskPalette {
public:
    // Buy direction, profit at or above zero.
    static QColor gain(const QWidget *context = nullptr);
    // Sell direction, profit below zero, close and cancel actions.
    static QColor loss(const QWidget *context = nullptr);
    // Spinners, edit actions, confirm buttons, the selected tab line.
    static QColor accent(const QWidget *context = nullptr);
    // Cell texts and the selected tab text.
    static QColor text(const QWidget *context = nullptr);
    // Header labels, empty and error texts, unselected tab text.
    static QColor muted(const QWidget *context = nullptr);
    // Bottom lines of headers, rows and tab bars.
    static QColor line(const QWidget *context = nullptr);
    // Behind every panel.
    static QColor panel(const QWidget *context = nullptr);
    // Behind the selected tab.
    static QColor selectedTab(const QWidget *context = nullptr);

    // Gain for a change at or above zero, else loss.
    static QColor direction(bool up, const QWidget *context = nullptr);
    // "color: #rrggbb;" for a style sheet.
    static QString colorRule(const QColor &color);

    TradeDeskPalette() = delete;
};

} // namespace tavrin
