#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QTransform>

#include <array>

class QPainter;

namespace tavrin {

// The plain markers of a picture: dots of radius 2 in one colour. Each is
// stamped from a small picture of the dot painted at the nearest quarter
// pixel, which costs a fraction of filling an antialiased polygon for each
// of thousands; the pixels are the polygon's within an eighth of a pixel.
class OptimizationSurfaceDots {
public:
    static constexpr double kRadius = 2;

    // For the canvas as it is now: its device's scale and its transform.
    OptimizationSurfaceDots(const QPainter &canvas, const QColor &color);

    // A dot centred at a point of the canvas.
    void draw(QPainter &canvas, QPointF centre) const;

    // The dot's outline about a centre, as a twelve-sided polygon.
    static std::array<QPointF, 12> outline(QPointF centre);

private:
    static constexpr int kPhases = 4;

    QTransform toDevice_;
    QTransform fromDevice_;
    double scale_ = 1;
    // Device pixels from a stamp's corner to the dot's centre at phase 0.
    int margin_ = 0;
    std::array<QImage, kPhases * kPhases> stamps_;
};

} // namespace tavrin
