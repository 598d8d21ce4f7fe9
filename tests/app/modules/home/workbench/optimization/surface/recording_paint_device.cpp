/*
 * Records painting as a list of shapes, so that tests can inspect what was drawn without comparing
 * pixels. QPainter asks the device for its engine and sends state changes and draw calls there;
 * the engine stores each shape with the pen and brush last received. The device's accessors then
 * read that list, which keeps growing over successive painters.
 */
#include "recording_paint_device.h"

#include <QPainterPath>
#include <QStringList>
#include <QTextItem>

namespace tavrin::test {

class RecordingPaintDevice::Engine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating some of them by rewriting calls before
    // they arrive.
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override
    {
        // Only the changed parts of the state are valid here, so pen and brush are held over until
        // the next change.
        if (state.state() & DirtyPen)
            pen_ = state.pen();
        if (state.state() & DirtyBrush)
            brush_ = state.brush();
    }
    // A pixmap is recorded as a path without points; only its target rectangle tells where it
    // went.
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override { add(RecordedShape::Kind::path, {}, r); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon.append(points[i]);
        add(mode == PolylineMode ? RecordedShape::Kind::polyline : RecordedShape::Kind::polygon, polygon,
            polygon.boundingRect());
    }
    void drawEllipse(const QRectF &r) override { add(RecordedShape::Kind::ellipse, {}, r); }
    void drawLines(const QLineF *lines, int count) override
    {
        // One call may carry many lines, and each becomes its own shape.
        for (int i = 0; i < count; ++i)
            add(RecordedShape::Kind::line, QPolygonF{lines[i].p1(), lines[i].p2()}, QRectF(lines[i].p1(), lines[i].p2()));
    }
    void drawPath(const QPainterPath &path) override { add(RecordedShape::Kind::path, {}, path.boundingRect()); }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // The point is the start of the baseline and the height is 0, so the bounds give only the
        // text's horizontal extent.
        RecordedShape shape{RecordedShape::Kind::text, QPolygonF{p}, QRectF(p, QSizeF(item.width(), 0)), item.text(),
                            pen_, brush_};
        shapes.push_back(shape);
    }

    std::vector<RecordedShape> shapes;

private:
    void add(RecordedShape::Kind kind, const QPolygonF &points, const QRectF &bounds)
    {
        // Shapes come in the painter's own coordinates only without a
        // transform, which is how the surface paints.
        shapes.push_back({kind, points, bounds, QString(), pen_, brush_});
    }

    QPen pen_;
    QBrush brush_;
};

RecordingPaintDevice::RecordingPaintDevice(QSize size) : size_(size), engine_(std::make_unique<Engine>())
{
}

// Defined here because the unique_ptr can delete Engine only where its full definition is known.
RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine *RecordingPaintDevice::paintEngine() const
{
    return engine_.get();
}

const std::vector<RecordedShape> &RecordingPaintDevice::shapes() const
{
    // The reference sees later shapes too, but further painting may reallocate the vector and
    // invalidate references to its elements.
    return engine_->shapes;
}

std::vector<RecordedShape> RecordingPaintDevice::shapesOf(RecordedShape::Kind kind) const
{
    std::vector<RecordedShape> out;
    for (const RecordedShape &shape : engine_->shapes) {
        if (shape.kind == kind)
            out.push_back(shape);
    }
    return out;
}

QStringList RecordingPaintDevice::texts() const
{
    QStringList out;
    for (const RecordedShape &shape : engine_->shapes) {
        if (shape.kind == RecordedShape::Kind::text)
            out.append(shape.text);
    }
    return out;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    // Millimetres at 96 dots per inch, 25.4 / 96 as whole numbers: 960 pixels give 254 mm.
    // Multiplying before dividing keeps the ratio from truncating to 0.
    case PdmWidthMM: return size_.width() * 254 / 960;
    case PdmHeightMM: return size_.height() * 254 / 960;
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    // Qt's fixed scale times a ratio of 1, which must agree with the plain ratio above.
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}

} // namespace tavrin::test
