#pragma once

#include "candlegraph/chart_colors.h"
#include "candlegraph/chart_draw_object.h"
#include "candlegraph/chart_style.h"
#include "candlegraph/chart_trade_marker.h"
#include "candlegraph/chart_trade_markers.h"
#include "candlegraph/renderer/base_chart_painter.h"
#include "candlegraph/renderer/chart_axis_label_memo.h"
#include "candlegraph/renderer/chart_date_texts.h"
#include "candlegraph/renderer/chart_drawing_layer.h"
#include "candlegraph/renderer/chart_selection_boxes.h"
#include "candlegraph/renderer/chart_trade_marker_layer.h"
#include "candlegraph/renderer/main_renderer.h"
#include "candlegraph/renderer/secondary_renderer.h"
#include "candlegraph/renderer/series_price_decimals.h"
#include "candlegraph/renderer/vertical_text_alignment.h"
#include "candlegraph/renderer/vol_renderer.h"

#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QString>

#include <functional>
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
    // The view's memory of that count between its frames; none: counted
    // afresh.
    std::shared_ptr<SeriesPriceDecimalsMemo> priceDecimals;
    // The view's date texts between its frames; none: formatted afresh.
    std::shared_ptr<ChartDateTexts> dateTexts;
    // The view's value axis labels between its frames; none: laid out
    // afresh.
    std::shared_ptr<ChartAxisLabelMemo> axisLabels;
    // Moving-average periods, for the main header.
    std::vector<int> maDayList;
    // No grid and no price labels in the main pane.
    bool hideGrid = false;
    // The dashed line and label at the newest close.
    bool showNowPrice = true;
    VerticalTextAlignment verticalTextAlignment = VerticalTextAlignment::right;

    // Order events drawn on their candles, possibly none.
    ChartTradeMarkers tradeMarkers;
    // The base font of the marker texts (family and the like; sizes,
    // weights and colours are the markers' own); the application font
    // when none.
    std::optional<QFont> tradeMarkerTextStyle;
    // The last pointer position in view coordinates, for the hovered
    // marker.
    std::optional<QPointF> hoverPosition;

    // The draw controller's state (its tool is none without one).
    std::vector<ChartDrawObject> drawings;
    std::optional<ChartDrawObject> previewObject;
    std::optional<ChartDrawAnchor> hoverAnchor;
    ChartDrawTool tool = ChartDrawTool::none;

    // Told of the selected candle each time the selection is drawn.
    std::function<void(const InfoWindowEntity &)> infoSink;
};

// The candlestick painter: one renderer per pane shown, each drawing its
// candles or lines, grid, axis labels and header, over the pane
// backgrounds and above the date axis; then what spans the panes or sits on
// top of them: the selection cross line with its price and date boxes, the
// drawings and their hover cursor, the trade markers, the dashed now-price
// line and the labels of the highest and lowest price in view.
class ChartPainter : public BaseChartPainter {
public:
    explicit ChartPainter(ChartPainterSetup setup);

    // The local date and time of the instant in the frame's date pattern.
    QString getDate(qint64 time) const;
    // The main renderer's position of a price; not a number before a paint.
    double getMainY(double price) const;
    // Decimals of the price texts of the last paint.
    int fixedLength() const noexcept { return fixedLength_; }
    bool isInMainRect(QPointF point) const { return frame().isInMainRect(point); }
    bool isInSecondaryRect(QPointF point) const { return frame().isInSecondaryRect(point); }

    // The queries below read the last paint's frame; before a paint and
    // for an empty series they answer none.

    // The anchor under a view position: the visible candle under x (x kept
    // within the view) and the main pane's price at y (y kept within the
    // pane).
    std::optional<ChartDrawAnchor> createDrawAnchor(QPointF position) const;
    // Where a marker is drawn, in view coordinates; none when its candle is
    // not visible or its price is not finite.
    std::optional<QPointF> tradeMarkerOffset(const ChartTradeMarker &marker) const;
    // The marker under a view point: the nearest one hit, the later one on a
    // tie.
    std::optional<ChartTradeMarker> hitTestTradeMarker(QPointF point) const;
    // The marker under the hover position.
    std::optional<ChartTradeMarker> hoveredTradeMarker() const;

    // The least room between two time-axis labels.
    static constexpr double dateLabelGap = 8;

    // What the panes' backgrounds and grid are drawn from: frames with
    // equal grounds draw them alike, whatever their candles.
    struct Ground {
        QSizeF size;
        QRectF main;
        std::optional<QRectF> vol;
        std::optional<QRectF> secondary;
        std::optional<QRectF> secondary2;
        double topPadding = 0;
        double childPadding = 0;
        double bottomPadding = 0;
        int gridRows = 0;
        int gridColumns = 0;
        bool hideGrid = false;
        ChartColors colors;
        ChartStyle style;
        // The ground is drawn with the value axis labels the panes cannot
        // reach (ChartLayers::labelledGround), which the overlays then
        // leave out (ChartLayers::overlaysOverLabelledGround).
        bool holdsAxisLabels = false;
        std::vector<BaseChartRenderer::AxisLabel> axisLabels;

        friend bool operator==(const Ground &, const Ground &) = default;
    };
    // The ground of the laid-out frame at the size.
    Ground ground(QSizeF size) const;
    // The same ground holding the value axis labels that nothing the panes
    // draw can reach: drawing those under the panes instead of over them
    // changes no pixel. The plain ground when the panes may reach anywhere.
    Ground groundWithAxisLabels(QSizeF size) const;
    // The value axis labels as the overlays draw them, in their order: the
    // lower panes' first, then the main pane's but those the last price's
    // label covers.
    const std::vector<BaseChartRenderer::AxisLabel> &shownAxisLabels() const;
    // The shown labels split: those no ink of the panes reaches and no
    // label left over them meets, and the others in their order.
    struct AxisLabelLayers {
        std::vector<BaseChartRenderer::AxisLabel> underPanes;
        std::vector<BaseChartRenderer::AxisLabel> overPanes;
    };
    const AxisLabelLayers &axisLabelLayers() const;

protected:
    void initChartRenderer() override;
    void drawBg(QPainter &canvas, QSizeF size) override;
    void drawGrid(QPainter &canvas) override;
    void drawChart(QPainter &canvas, QSizeF size) override;
    void drawVerticalText(QPainter &canvas) override;
    void drawAxisLabels(QPainter &canvas, AxisLabelPart part) override;
    void drawDate(QPainter &canvas, QSizeF size) override;
    void drawText(QPainter &canvas, const KLineEntity &candle, double x) override;
    void drawMaxAndMin(QPainter &canvas) override;
    void drawNowPrice(QPainter &canvas) override;
    void drawCrossLineText(QPainter &canvas, QSizeF size) override;
    std::vector<TradeMarkerPrice> tradeMarkerPrices() const override;

    const ChartColors &chartColors() const noexcept { return chartColors_; }
    const MainRenderer &mainRenderer() const { return *mMainRenderer_; }

public:
    // The last price's label on the price axis: its text, box and colour,
    // and the height of its dashed line; none without the line.
    struct NowPriceLabel {
        QString text;
        QRectF box;
        quint32 color;
        double y;

        friend bool operator==(const NowPriceLabel &, const NowPriceLabel &) = default;
    };
    const std::optional<NowPriceLabel> &nowPriceLabel() const;
    // A label of the lowest or the highest price in view: the short line
    // from its candle and the text beside it.
    struct ExtremeLabel {
        QString text;
        QLineF line;
        QRectF box;
        quint32 textColor;

        friend bool operator==(const ExtremeLabel &, const ExtremeLabel &) = default;
    };
    // The lowest price's label, then the highest's; none for a line, a time
    // window or an empty series.
    const std::vector<ExtremeLabel> &extremeLabels() const;
    // Each pane's header for the candle it shows: where it stands and its
    // texts.
    struct Header {
        QRectF bounds;
        ChartTextSpans spans;

        friend bool operator==(const Header &, const Header &) = default;
    };
    // Main pane first; empty before a paint and for an empty series.
    std::vector<Header> headers() const;
    // Where each trade marker is drawn, in the order given.
    std::vector<std::optional<QPointF>> tradeMarkerOffsets() const;
    // The markers as the host handed them.
    const ChartTradeMarkers &tradeMarkers() const noexcept { return tradeMarkers_; }
    const ChartStyle &chartStyle() const noexcept { return chartStyle_; }
    // Drawings, a drawing preview or a tool's cursor are drawn.
    bool hasDrawings() const noexcept
    {
        return !drawings_.empty() || previewObject_ || (tool_ != ChartDrawTool::none && hoverAnchor_);
    }

private:
    // The renderers that exist, main first, then volume and the two
    // sub-charts.
    std::vector<BaseChartRenderer *> renderers();
    // The candle the headers show: the selected one while a selection is
    // shown, else the newest.
    const KLineEntity &headerCandle() const;
    // Inside the chart-space transform of drawChart.
    void drawCrossLine(QPainter &canvas, QSizeF size);
    void drawLinePriceLabel(QPainter &canvas, QSizeF size, qint64 index, const KLineEntity &candle);
    void sendInfo(qint64 index, bool selectionRight) const;
    // The cross line's date box while candles are selected (not in line
    // mode, which has no date box).
    std::optional<SelectionBox> crossDateBoxOf(QSizeF size) const;
    void paintAxisLabels(QPainter &canvas, const std::vector<BaseChartRenderer::AxisLabel> &labels) const;
    // The uncached forms of the label queries above.
    std::vector<BaseChartRenderer::AxisLabel> collectAxisLabels() const;
    // The lower panes' labels and the main pane's (before the last price's
    // label hides any) as the renderers lay them out, and what each is
    // laid out from.
    ChartAxisLabelMemo::Labels layOutLowerAxisLabels() const;
    ChartAxisLabelMemo::Labels layOutMainAxisLabels() const;
    ChartAxisLabelMemo::MainKey mainAxisLabelKey() const;
    ChartAxisLabelMemo::LowerKey lowerAxisLabelKey() const;
    AxisLabelLayers splitAxisLabels() const;
    std::optional<NowPriceLabel> placeNowPriceLabel() const;
    std::vector<ExtremeLabel> placeExtremeLabels() const;
    // The main renderer exists and the frame has candles.
    bool hasPaintedSeries() const { return mMainRenderer_.has_value() && frame().hasCandles(); }
    // Over the last paint's frame and main renderer.
    ChartDrawingLayer drawingLayerOf() const;
    ChartTradeMarkerLayer markerLayerOf() const;

    ChartStyle chartStyle_;
    ChartColors chartColors_;
    int fixedLength_;
    std::shared_ptr<SeriesPriceDecimalsMemo> priceDecimals_;
    std::shared_ptr<ChartDateTexts> dateTexts_;
    std::shared_ptr<ChartAxisLabelMemo> axisLabelMemo_;
    std::vector<int> maDayList_;
    bool hideGrid_;
    bool showNowPrice_;
    VerticalTextAlignment verticalTextAlignment_;
    ChartTradeMarkers tradeMarkers_;
    std::optional<QFont> tradeMarkerTextStyle_;
    std::optional<QPointF> hoverPosition_;
    std::vector<ChartDrawObject> drawings_;
    std::optional<ChartDrawObject> previewObject_;
    std::optional<ChartDrawAnchor> hoverAnchor_;
    ChartDrawTool tool_;
    std::function<void(const InfoWindowEntity &)> infoSink_;
    std::optional<MainRenderer> mMainRenderer_;
    std::optional<VolRenderer> mVolRenderer_;
    std::optional<SecondaryRenderer> mSecondaryRenderer_;
    std::optional<SecondaryRenderer> mSecondaryRenderer2_;

    // What a frame asks for several times (the ground, the overlays and the
    // frame's record each read the labels), worked out once per layout.
    struct LabelMemo {
        std::optional<std::optional<NowPriceLabel>> nowPrice;
        std::optional<std::vector<ExtremeLabel>> extremes;
        std::optional<std::vector<BaseChartRenderer::AxisLabel>> shown;
        std::optional<AxisLabelLayers> layers;
    };
    mutable LabelMemo labels_;
};

} // namespace tavrin
