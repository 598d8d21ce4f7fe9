#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace tavrin {

// The periods a chart toolbar can offer: key and label, in order.
using ChartPeriodLabels = std::vector<std::pair<QString, QString>>;

// Which periods stand as buttons in the toolbar's row and which go into
// its overflow menu.
struct ChartPeriodSplit {
    QStringList shown;
    QStringList hidden;
};

// The room of the period row, measured with the toolbar's text widths.
class ChartPeriodOverflow {
public:
    using TextWidth = std::function<double(const QString &)>;

    // Padding 11 on either side and a gap of 3 after each button.
    static constexpr double buttonExtra = 25;
    // Padding 11 + 11, a gap of 4 and a 16 arrow.
    static constexpr double moreExtra = 42;

    // The room kept for the overflow button: the widest of every label and
    // of the "more" text, plus its padding and arrow.
    static double moreWidth(const ChartPeriodLabels &labels, const QString &moreText, const TextWidth &width);

    // The pinned periods that have a label, in order, while their buttons
    // fit in the available width with the overflow button's room kept
    // (always kept, even when nothing would overflow); every other labelled
    // period, in the labels' order, is hidden.
    static ChartPeriodSplit split(const ChartPeriodLabels &labels, const QStringList &periods, double available,
                                  double moreWidth, const TextWidth &width);

    ChartPeriodOverflow() = delete;
};

} // namespace tavrin
