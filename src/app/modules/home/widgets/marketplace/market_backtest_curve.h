#pragma once

#include "app/utils/json/json_value.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

class QPainter;

namespace tavrin {

// The small equity line of a catalogue card: the rows' "equity" values
// spread evenly over the width, the highest 8 below the top, the lowest 8
// above the bottom, a flat series along the middle.
class MarketBacktestCurve {
public:
    MarketBacktestCurve(JsonArray rows, QColor color) : rows_(std::move(rows)), color_(color) {}

    // The points in row order; a row without a finite numeric "equity" is
    // skipped. One value gives the centre.
    static QList<QPointF> points(const JsonArray &rows, QSizeF size);

    // Nothing without a value, a ring of radius 3 for one, else an open
    // line 2 wide.
    void paint(QPainter &painter, QSizeF size) const;
    bool shouldRepaint(const MarketBacktestCurve &previous) const
    {
        return previous.color_ != color_ || !(previous.rows_ == rows_);
    }

private:
    JsonArray rows_;
    QColor color_;
};

// The curve on a card; it repaints only when its rows or colour change.
class MarketBacktestCurveView : public QWidget {
public:
    explicit MarketBacktestCurveView(QWidget *parent = nullptr);
    void setCurve(MarketBacktestCurve curve);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MarketBacktestCurve curve_{{}, {}};
};

} // namespace tavrin
