#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QSize>

namespace tavrin::test {

// A paint device that draws nothing and counts what reaches its engine in
// one pen colour with no brush: the curve elements of stroked paths, and
// the straight lines; and what is filled with a gradient and no pen (the
// fill under a line): the curve elements of paths and the polygons; the
// elements of paths filled with a plain colour and no pen, and how many
// such paths; and the rectangles and images of any colour.
class StrokeRecordingDevice : public QPaintDevice {
public:
    StrokeRecordingDevice(QSize size, QColor pen) : size_(size), engine_(pen) {}

    QPaintEngine *paintEngine() const override { return &engine_; }

    int strokedCurves() const { return engine_.curves; }
    int strokedLines() const { return engine_.lines; }
    int filledCurves() const { return engine_.filledCurves; }
    int filledPolygons() const { return engine_.filledPolygons; }
    int plainFilledElements() const { return engine_.plainFilledElements; }
    int plainFilledPaths() const { return engine_.plainFilledPaths; }
    int rects() const { return engine_.rects; }
    int images() const { return engine_.images; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(QColor pen) : QPaintEngine(AllFeatures), color(pen) {}

        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyPen)
                pen = state.pen();
            if (state.state() & DirtyBrush)
                brush = state.brush();
        }
        void drawPath(const QPainterPath &path) override
        {
            if (pen.style() == Qt::NoPen && brush.style() == Qt::SolidPattern) {
                plainFilledElements += path.elementCount();
                ++plainFilledPaths;
            }
            if (!stroking() && !filling())
                return;
            int &count = stroking() ? curves : filledCurves;
            for (int i = 0; i < path.elementCount(); ++i)
                count += path.elementAt(i).type == QPainterPath::CurveToElement ? 1 : 0;
        }
        void drawLines(const QLineF *, int count) override { lines += stroking() ? count : 0; }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { filledPolygons += filling() ? 1 : 0; }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
        {
            ++images;
        }
        void drawRects(const QRectF *, int count) override { rects += count; }
        void drawRects(const QRect *, int count) override { rects += count; }

        bool stroking() const { return pen.style() != Qt::NoPen && pen.color() == color && brush.style() == Qt::NoBrush; }
        bool filling() const { return pen.style() == Qt::NoPen && brush.gradient() != nullptr; }

        QColor color;
        QPen pen;
        QBrush brush;
        int curves = 0;
        int lines = 0;
        int filledCurves = 0;
        int filledPolygons = 0;
        int plainFilledElements = 0;
        int plainFilledPaths = 0;
        int rects = 0;
        int images = 0;
    };

    QSize size_;
    mutable Engine engine_;
};

} // namespace tavrin::test
