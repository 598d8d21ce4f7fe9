#pragma once

#include <QWidget>

#include <vector>

namespace tavrin {

// The cumulative return line (percent) with its grid and left labels;
// hovering a sample shows its value and index.
class QuantBacktestLine : public QWidget {
    Q_OBJECT
public:
    explicit QuantBacktestLine(std::vector<double> values, QWidget *parent = nullptr);
    const std::vector<double> &values() const noexcept { return values_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QRectF plotArea() const;
    QPointF pointAt(int index) const;

    std::vector<double> values_;
    int hovered_ = -1;
};

// Bars from zero to each value: returns, counts or drawdowns. Compact
// bars (the strip under the line) have no grid and no labels.
class QuantBacktestBars : public QWidget {
    Q_OBJECT
public:
    QuantBacktestBars(std::vector<double> values, bool drawdown, bool compact, QWidget *parent = nullptr);
    const std::vector<double> &values() const noexcept { return values_; }
    bool drawdown() const noexcept { return drawdown_; }
    bool compact() const noexcept { return compact_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QRectF plotArea() const;
    double slotWidth() const;

    std::vector<double> values_;
    bool drawdown_;
    bool compact_;
};

// The chart of one equity curve for one tab of the backtest panel.
class QuantBacktestChart : public QWidget {
    Q_OBJECT
public:
    QuantBacktestChart(const std::vector<double> &equity, const QString &tab, QWidget *parent = nullptr);
};

} // namespace tavrin
