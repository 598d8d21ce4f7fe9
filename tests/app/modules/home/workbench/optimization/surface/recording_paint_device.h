#pragma once

#include <QBrush>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

namespace tavrin::test {

// What a painter drew, shape by shape, with the pen and brush in force:
// a device whose engine keeps every call instead of rasterising it.
struct RecordedShape {
    enum class Kind { polygon, polyline, ellipse, line, path, text };
    Kind kind;
    QPolygonF points;
    QRectF bounds;
    QString text;
    QPen pen;
    QBrush brush;
};

class RecordingPaintDevice : public QPaintDevice {
public:
    explicit RecordingPaintDevice(QSize size);
    ~RecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;
    const std::vector<RecordedShape> &shapes() const;
    std::vector<RecordedShape> shapesOf(RecordedShape::Kind kind) const;
    // Every text drawn, in order.
    QStringList texts() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize size_;
    std::unique_ptr<Engine> engine_;
};

} // namespace tavrin::test
