/*
 * Turns a list of equity points into a line chart with a text readout, or a placeholder when the
 * points cannot be drawn. The chart widget owns the values and the hovered index; the canvas
 * inside it keeps no selection of its own and asks the chart for both when it paints. Pointer
 * events travel from the canvas to the chart, which changes the index, rewrites the readout and
 * asks the canvas to repaint two narrow strips. The values are fixed once the constructor ends, so
 * the canvas can cache its geometry and its picture without watching for new data.
 */
#include "app/quant/ziv/results/ziv_equity_chart.h"

#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/results/controllers/ziv_equity_geometry.h"
#include "app/quant/ziv/results/result_panel_views.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrin {

namespace {

class EquityCanvas final : public QWidget {
public:
    explicit EquityCanvas(ZivEquityChart &chart) : QWidget(&chart), chart_(chart)
    {
        setObjectName(QStringLiteral("native-equity-chart"));
        // Without tracking, Qt reports moves only while a button is held, and hovering would do
        // nothing.
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override { chart_.hoverAt(event->position().x()); }
    void leaveEvent(QEvent *) override { chart_.leave(); }
public:
    // Where the marker of that point paints: its line and its dot. A pointer
    // move repaints the strips of the old and the new marker only.
    QRect markerStrip(std::size_t index)
    {
        const ZivEquityGeometry &shown = geometry();
        if (!shown.drawable() || chart_.values().empty())
            return rect();
        const double x = shown.point(index).x();
        // The dot reaches 3 to either side of x, so 5 leaves room for antialiased edges. Aligning
        // rounds outward: x = 100.4 gives 95.4 to 105.4, repainted as 95 to 106.
        return QRectF(x - 5, 0, 10, height()).toAlignedRect();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ZivEquityGeometry &geometry = this->geometry();
        if (!geometry.drawable() || chart_.values().empty())
            return;
        const ResultPanelColors colours = ResultPanelColors::of(this);
        // Grid, labels and line depend only on the values, the canvas and the
        // scheme: a pointer move draws that same picture and a new marker.
        const double ratio = devicePixelRatioF();
        if (picture_.isNull() || pictureSize_ != size() || pictureRatio_ != ratio || pictureLine_ != colours.accent) {
            // Sized in device pixels to stay sharp: a 300 by 120 canvas at ratio 2 gets a 600 by
            // 240 image, still painted in logical coordinates once the ratio is set on it.
            picture_ = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            picture_.setDevicePixelRatio(ratio);
            picture_.fill(Qt::transparent);
            QPainter painter(&picture_);
            paintStill(painter, geometry, colours, ratio);
            pictureSize_ = size();
            pictureRatio_ = ratio;
            pictureLine_ = colours.accent;
        }
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), picture_);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF mark = geometry.point(chart_.selected());
        QColor faint = colours.accent;
        faint.setAlphaF(0.35);
        // Width 0 is a cosmetic pen, one device pixel wide at any scale.
        painter.setPen(QPen(faint, 0));
        painter.drawLine(QPointF(mark.x(), ZivEquityGeometry::top), QPointF(mark.x(), geometry.bottom()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.accent);
        painter.drawEllipse(mark, 3, 3);
    }

private:
    // The geometry of the canvas's size: the bounds of every value are read
    // once per size, not on each pointer move.
    const ZivEquityGeometry &geometry()
    {
        if (!geometry_ || geometrySize_ != size()) {
            geometry_.emplace(chart_.values(), QSizeF(size()));
            geometrySize_ = size();
        }
        return *geometry_;
    }

    static void paintStill(QPainter &painter, const ZivEquityGeometry &geometry, const ResultPanelColors &colours,
                           double ratio)
    {
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font = painter.font();
        font.setPixelSize(8);
        painter.setFont(font);
        // An image reports its width in device pixels, so it is divided back: 600 at ratio 2 is
        // 300, less the inset.
        const double right = painter.device()->width() / ratio - ZivEquityGeometry::rightInset;
        for (int k = 0; k < 4; ++k) {
            const double y = geometry.gridY(k);
            painter.setPen(QPen(colours.line, 0.6));
            painter.drawLine(QPointF(ZivEquityGeometry::left, y), QPointF(right, y));
            painter.setPen(colours.muted);
            painter.drawText(QRectF(0, y - 5, 46, 12), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             ZivEquityGeometry::gridLabel(geometry.gridValue(k)));
        }
        const std::vector<QPointF> line = geometry.thinnedLine(ratio);
        if (line.size() > 1) {
            painter.setPen(QPen(colours.accent, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(line.data(), int(line.size()));
        }
    }

    ZivEquityChart &chart_;
    std::optional<ZivEquityGeometry> geometry_;
    QSize geometrySize_;
    QImage picture_;
    QSize pictureSize_;
    double pictureRatio_ = 0;
    QColor pictureLine_;
};

} // namespace

ZivEquityChart::ZivEquityChart(JsonArray points, QWidget *parent) : QWidget(parent), points_(std::move(points))
{
    setObjectName(QStringLiteral("result-equity"));
    values_.reserve(std::size_t(points_.size()));
    for (const JsonValue &point : points_) {
        const std::optional<double> value = resultNumber(point.toObject().value(u"equity"));
        if (!value) {
            // One point without a number empties the whole chart. Skipping it instead would shift
            // later values away from their points, and the readout uses one index for both lists.
            empty_ = true;
            break;
        }
        values_.push_back(*value);
    }
    empty_ = empty_ || values_.empty();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    if (empty_) {
        values_.clear();
        column->addWidget(resultEmpty(QStringLiteral("暂无权益采样"), QStringLiteral("此记录没有可绘制的原生权益点。"), this));
        // The readout and canvas stay null here, which the hover and readout methods test for.
        return;
    }
    readout_ = resultMuted(QString(), this, false);
    readout_->setObjectName(QStringLiteral("native-equity-readout"));
    column->addWidget(readout_);
    canvas_ = new EquityCanvas(*this);
    column->addWidget(canvas_, 1);
    refreshReadout();
}

std::size_t ZivEquityChart::selected() const
{
    if (values_.empty())
        return 0;
    // With five values, no hover gives 4, a hover at 2 gives 2, and an index past the end is held
    // at 4.
    return std::min(hovered_.value_or(values_.size() - 1), values_.size() - 1);
}

QString ZivEquityChart::readout() const
{
    return readout_ ? readout_->text() : QString();
}

void ZivEquityChart::hoverAt(double x)
{
    if (empty_ || !canvas_)
        return;
    const std::size_t index = ZivEquityGeometry::hovered(x, canvas_->width(), values_.size());
    // An empty optional equals no index, so entering over the last point still records a hover,
    // although the selected point stays the same.
    if (hovered_ == index)
        return;
    moveMarker(index);
}

void ZivEquityChart::leave()
{
    if (!hovered_)
        return;
    moveMarker(std::nullopt);
}

void ZivEquityChart::moveMarker(std::optional<std::size_t> index)
{
    auto *canvas = static_cast<EquityCanvas *>(canvas_);
    // Must be taken before the index changes, since selected() is derived from it; afterwards the
    // old marker's place would be lost and its line left on screen.
    const QRect before = canvas ? canvas->markerStrip(selected()) : QRect();
    hovered_ = index;
    refreshReadout();
    if (canvas) {
        // Both calls only schedule painting, and Qt clips the paint to the joined strips.
        canvas->update(before);
        canvas->update(canvas->markerStrip(selected()));
    }
}

void ZivEquityChart::refreshReadout()
{
    if (!readout_)
        return;
    const JsonObject point = points_.at(qsizetype(selected())).toObject();
    // The equity exactly as the point holds it.
    readout_->setText(resultTime(point.value(u"timestamp_ns")) + QStringLiteral(" · ") + resultTr(QStringLiteral("权益"))
                      + u' ' + resultText(point.value(u"equity")));
}

} // namespace tavrin
