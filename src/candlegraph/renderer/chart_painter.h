#pragma once

#include "candlegraph/chart_colors.h"
#include "candlegraph/chart_style.h"
#include "candlegraph/renderer/base_chart_painter.h"
#include "candlegraph/renderer/main_renderer.h"
#include "candlegraph/renderer/secondary_renderer.h"
#include "candlegraph/renderer/vertical_text_alignment.h"
#include "candlegraph/renderer/vol_renderer.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// What a chart view hands to a new painter.
struct ChartPainterSetup {
    // May be null: no series.
    std::shared_ptr<const KLineList> candles;
    ChartStyle chartStyle;
    ChartColors chartColors;
    ChartViewState view;
    // Decimals of prices for an empty series; a series takes the count of
    // its first candle's prices.
    int fixedLength = 2;
    // Moving-average periods, for the main header.
    std::vector<int> maDayList;
    // No grid and no price labels in the main pane.
    bool hideGrid = false;
    VerticalTextAlignment verticalTextAlignment = VerticalTextAlignment::right;
};

// The candlestick painter: one renderer per pane shown, each drawing its
// candles or lines, grid, axis labels and header, over the pane
// backgrounds and above the date axis.
class ChartPainter : public BaseChartPainter {
public:
    explicit ChartPainter(ChartPainterSetup setup);

    // The local date and time of the instant in the frame's date pattern.
    QString getDate(qint64 time) const;
    // The main renderer's position of a price; only after a paint.
    double getMainY(double price) const;
    // Decimals of the price texts of the last paint.
    int fixedLength() const noexcept { return fixedLength_; }

protected:
    void initChartRenderer() override;
    void drawBg(QPainter &canvas, QSizeF size) override;
    void drawGrid(QPainter &canvas) override;
    void drawChart(QPainter &canvas, QSizeF size) override;
    void drawVerticalText(QPainter &canvas) override;
    void drawDate(QPainter &canvas, QSizeF size) override;
    void drawText(QPainter &canvas, const KLineEntity &candle, double x) override;

    const ChartColors &chartColors() const noexcept { return chartColors_; }
    const ChartStyle &chartStyle() const noexcept { return chartStyle_; }
    const MainRenderer &mainRenderer() const { return *mMainRenderer_; }

private:
    // The renderers that exist, main first, then volume and the two
    // sub-charts.
    std::vector<BaseChartRenderer *> renderers();

    ChartStyle chartStyle_;
    ChartColors chartColors_;
    int fixedLength_;
    std::vector<int> maDayList_;
    bool hideGrid_;
    VerticalTextAlignment verticalTextAlignment_;
    std::optional<MainRenderer> mMainRenderer_;
    std::optional<VolRenderer> mVolRenderer_;
    std::optional<SecondaryRenderer> mSecondaryRenderer_;
    std::optional<SecondaryRenderer> mSecondaryRenderer2_;
};

} // namespace tavrin
