#pragma once

#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_frames.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_geometry.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_line.h"
#include "app/utils/clock/clock_animation.h"
#include "app/widgets/desktop_kit/frame_refresh.h"
#include "candlegraph/renderer/chart_date_texts.h"

#include <QHash>
#include <QImage>
#include <QStaticText>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>

class QPainter;

namespace tavrin {

// Draws one equity chart: the grid, the left and bottom labels, the line
// with its area and, for a single spot, its dot; new data of the same
// metric moves into place over 180 ms. Pointing at the chart shows the
// nearest spot's time and value. It paints every pixel of its own (in the
// panel's colour), so its many frames of motion paint nothing beneath it.
// The ground, grid and labels are kept as a picture while they read and
// lie the same: a new value that keeps the ranges as they were, or ranges
// moving between two that label alike, move only the line over their
// frames of motion. The ground and grid alone are kept too: they lie the
// same whatever the ranges, so frames of motion that relabel them draw
// only their labels over it. Each label is laid out once per text.
// The frames of motion are painted off the UI thread: each step asks for
// its line and area over the kept picture, and the chart repaints with the
// newest finished frame at the next display frame, with the views painted
// on it (so a step shows a frame later); a paint before its frame is
// finished shows the frame before. A picture that was not asked for (new
// data at rest, a new size or scheme, the chart shown again) is painted at
// once, on this thread.
class QuantMonitorEquityChartView final : public QWidget {
public:
    explicit QuantMonitorEquityChartView(QWidget *parent = nullptr);

    // The account label of the net value's tooltips is asked when shown.
    void setChart(QuantMonitorEquityChart chart, QuantEquityMetric metric, std::function<QString()> accountLabel);
    const QuantMonitorEquityChart &chart() const noexcept { return chart_; }
    // The picture at this frame, on its way to `chart` after a change.
    const QuantMonitorEquityChart &drawn() const noexcept { return drawn_; }
    // The tooltip of the spot nearest to a point of the widget; empty away
    // from the plot.
    QString spotTip(const QPointF &at) const;
    // How many times the ground, grid and labels were drawn afresh as a
    // picture, and how many times the ground and grid alone.
    int groundsDrawn() const noexcept { return groundsDrawn_; }
    int gridsDrawn() const noexcept { return gridsDrawn_; }
    // A frame of motion is being painted off this thread.
    bool paintingFrame() const noexcept { return frames_.pending(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Everything the ground, grid and labels are drawn from: the look,
    // the labels' texts and where the lines and labels lie. The grid
    // divides the plot in quarters and the bottom labels stand at its
    // thirds whatever the ranges (the chart's intervals are those shares
    // of them), so ranges in motion move those places only by rounding.
    struct GroundKey {
        QSize size;
        qreal ratio = 1;
        QRgb panel = 0;
        QRgb line = 0;
        QRgb muted = 0;
        QString fontKey;
        QString language;
        int leftReserve = 0;
        int bottomReserve = 0;
        // The left labels from the bottom line up, and the four bottom
        // labels from the left.
        std::array<QString, 5> values;
        std::array<QString, 4> times;
        // The heights of the horizontal lines (with their labels), the
        // places of the vertical lines and of the bottom labels' anchors.
        std::array<qreal, 5> rows{};
        std::array<qreal, 5> columns{};
        std::array<qreal, 4> timeAnchors{};

        // Whether a ground drawn for `other` shows this one: at rest the
        // same to the bit; in motion, with the places moved only by
        // rounding (the frames of motion then keep one ground while the
        // labels read the same, and the chart at rest is drawn as is).
        bool shows(const GroundKey &other, bool inMotion) const;
        // The same, for the ground and grid without their labels.
        bool showsGrid(const GroundKey &other, bool inMotion) const;
        // Drawn at the same size, ratio, colours, font and language.
        bool looksLike(const GroundKey &other) const;
    };
    // What a frame is drawn over: the kept ground (labels and all), or in
    // motion the kept grid with the labels to draw over the frame.
    struct FrameBase {
        QImage picture;
        bool labelsOver = false;
    };
    // A frame asked for: what its picture is drawn over and in what accent.
    struct FrameTag {
        GroundKey key;
        bool labelsOver = false;
        QRgb accent = 0;
    };
    // The key's look alone (size, ratio, colours, font, language), and
    // the whole key of the chart drawn now.
    GroundKey lookOf(const QFont &labelFont) const;
    GroundKey groundKeyOf(const QFont &labelFont) const;
    // The base for the chart drawn now, its kept pictures drawn afresh when
    // they do not show it.
    FrameBase baseFor(const GroundKey &key, bool inMotion);
    void requestFrame();
    void showFinishedFrame();
    // The finished frame to show for the chart drawn now: its own, or
    // while its own is painting, the one before it; none when a frame of
    // another look or none at all is finished, or the chart drawn now was
    // not asked for (new data at rest, a step while hidden).
    const QuantMonitorEquityFrames::Frame *frameToShow(const GroundKey &look, QRgb accent) const;
    void blit(QPainter &painter, const QImage &picture) const;
    QFont labelFont() const;
    void drawGrid(QPainter &painter, const QRectF &area, const GroundKey &key) const;
    void drawLabels(QPainter &painter, const QRectF &area, const GroundKey &key) const;
    void declareOpaqueness();
    // The label's text laid out in the font, kept while the font stays.
    const QStaticText &laidOutLabel(const QString &text, const QFont &font) const;
    QRectF plotArea(const QuantMonitorEquityChart &chart) const;
    static QRectF plotArea(QSize size, int leftReserve, int bottomReserve);

    QuantMonitorEquityChart chart_;
    // A change of data moves from the chart drawn then to the new one over
    // 180 ms; `drawn_` is the picture at this frame.
    QuantMonitorEquityChart from_;
    QuantMonitorEquityChart drawn_;
    ClockAnimation motion_{std::chrono::milliseconds(180)};
    QuantEquityMetric metric_ = QuantEquityMetric::cumulativeReturn;
    std::function<QString()> accountLabel_;
    // Each change of the picture drawn (a step of motion, new data at
    // rest) is numbered, and so is the frame asked for it.
    quint64 drawnSequence_ = 0;
    // The ground and grid, and that picture with the labels on it (images,
    // so that frames are painted over them on another thread).
    QImage grid_;
    std::optional<GroundKey> gridKey_;
    QImage ground_;
    std::optional<GroundKey> groundKey_;
    mutable QHash<QString, QStaticText> labels_;
    mutable ChartDateTexts clockTexts_;
    int groundsDrawn_ = 0;
    int gridsDrawn_ = 0;
    std::map<quint64, FrameTag> tags_;
    FrameRefresh *repaint_ = new FrameRefresh(*this, [this] { update(); });
    QuantMonitorEquityFrames frames_{[this] { showFinishedFrame(); }};
};

} // namespace tavrin
