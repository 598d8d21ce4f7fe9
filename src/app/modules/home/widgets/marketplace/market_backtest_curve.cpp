/*
 * Turns the equity values of a backtest into points that fit a given size and draws them as a
 * line. The view keeps only the rows and the colour and works the points out anew at each paint,
 * so a resize needs no step of its own.
 */
#include "app/modules/home/widgets/marketplace/market_backtest_curve.h"

#include "app/quant/ziv/result_projection.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tavrin {

QList<QPointF> MarketBacktestCurve::points(const JsonArray &rows, QSizeF size)
{
    QList<double> values;
    for (const JsonValue &row : rows) {
        if (!row.isObject())
            continue;
        const JsonValue equity = row.asObject().value(u"equity");
        if (equity.isNull())
            continue;
        if (const std::optional<double> value = resultNumber(equity))
            values << *value;
    }
    QList<QPointF> points;
    if (values.isEmpty())
        return points;
    const auto [low, high] = std::minmax_element(values.cbegin(), values.cend());
    const double min = *low;
    const double max = *high;
    // Counts the kept values, so a skipped row leaves no gap: five values over a width of 200
    // stand 50 apart. A single one is handled apart because count - 1 would be 0.
    const qsizetype count = values.size();
    for (qsizetype i = 0; i < count; ++i) {
        const double x = count == 1 ? size.width() / 2 : double(i) * size.width() / double(count - 1);
        // At a height of 116, the values 200, 150 and 100 land at 8, 58 and 108. A flat series
        // would divide by 0 here.
        const double y = max - min != 0 ? 8 + (max - values[i]) / (max - min) * (size.height() - 16) : size.height() / 2;
        points << QPointF(x, y);
    }
    return points;
}

void MarketBacktestCurve::paint(QPainter &painter, QSizeF size) const
{
    const QList<QPointF> shown = points(rows_, size);
    if (shown.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color_, 2));
    painter.setBrush(Qt::NoBrush);
    if (shown.size() == 1) {
        painter.drawEllipse(QPointF(size.width() / 2, size.height() / 2), 3, 3);
        return;
    }
    painter.drawPolyline(shown.constData(), int(shown.size()));
}

MarketBacktestCurveView::MarketBacktestCurveView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MarketBacktestCurveView::setCurve(MarketBacktestCurve curve)
{
    // Compared before the move overwrites the old curve.
    const bool changed = curve.shouldRepaint(curve_);
    curve_ = std::move(curve);
    if (changed)
        update();
}

void MarketBacktestCurveView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    curve_.paint(painter, size());
}

} // namespace tavrin
