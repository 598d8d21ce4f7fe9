/*
 * Paints a row of counts without child widgets. The constructor measures each stat with the fonts
 * of the look, the size hint adds those widths up, and painting steps through the same widths, so
 * the measured and painted places agree only while both use the same gaps and fonts.
 */
#include "app/modules/home/widgets/marketplace/market_detail_stats.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace tavrin {

MarketDetailStats::MarketDetailStats(QList<Stat> stats, Look look, QWidget *parent) : QWidget(parent), stats_(std::move(stats)), look_(std::move(look))
{
    const QFontMetrics icon(look_.iconFont), value(look_.valueFont), label(look_.labelFont);
    for (const Stat &stat : std::as_const(stats_))
        widths_ << icon.horizontalAdvance(stat.icon) + iconGap + std::max(value.horizontalAdvance(stat.value), label.horizontalAdvance(stat.label));
    // The taller of the icon and the two text lines sets the height of the row.
    height_ = std::max(icon.height(), value.height() + lineGap + label.height());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize MarketDetailStats::sizeHint() const
{
    int width = 0;
    for (int each : widths_)
        width += each;
    // Gaps stand only between stats: widths 50, 60 and 70 give 180 + 2 × 22 = 224. The clamp keeps
    // an empty row at 0 instead of -22.
    width += statGap * std::max<int>(0, int(widths_.size()) - 1);
    return {width, height_};
}

void MarketDetailStats::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics icon(look_.iconFont), value(look_.valueFont), label(look_.labelFont);
    // Bottom-aligned, as the counts stand beside the actions.
    const int top = height() - height_;
    int x = 0;
    for (qsizetype i = 0; i < stats_.size(); ++i) {
        const Stat &stat = stats_[i];
        painter.setFont(look_.iconFont);
        painter.setPen(look_.icon);
        // drawText takes the baseline, so the ascent is added to the top of each centred icon and
        // text line.
        painter.drawText(QPoint(x, top + (height_ - icon.height()) / 2 + icon.ascent()), stat.icon);
        const int textX = x + icon.horizontalAdvance(stat.icon) + iconGap;
        painter.setFont(look_.valueFont);
        painter.setPen(look_.value);
        painter.drawText(QPoint(textX, top + value.ascent()), stat.value);
        painter.setFont(look_.labelFont);
        painter.setPen(look_.label);
        painter.drawText(QPoint(textX, top + value.height() + lineGap + label.ascent()), stat.label);
        x += widths_[i] + statGap;
    }
}

} // namespace tavrin
