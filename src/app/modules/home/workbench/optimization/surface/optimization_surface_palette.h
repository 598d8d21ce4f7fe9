#pragma once

#include <QRgb>

namespace tavrin {

enum class OptimizationSurfaceScheme { dark, light };

// The colours of a picture of the surface on the ground of one scheme.
// The surface itself, its outlines and wireframe are the same in both:
// the ramp's colours carry the values, and the colour scale beside it
// reads alike on either ground.
struct OptimizationSurfacePalette {
    QRgb backdrop;
    // Points, the single-axis line, stems and halos.
    QRgb accent;
    // Axis labels, ticks and the scale's labels.
    QRgb muted;
    // The metric label and the tooltip's title and lines.
    QRgb bright;
    QRgb untested;
    QRgb invalid;
    // The tooltip's last line.
    QRgb highlight;
    // The floor: its shadow, its fill from the top-left to the
    // bottom-right corner, the glow over it, its grid and its axes.
    QRgb floorShadow;
    QRgb floorTop;
    QRgb floorBottom;
    QRgb glow;
    QRgb gridLine;
    QRgb axisLine;
    // The tooltip card.
    QRgb cardShadow;
    QRgb cardTop;
    QRgb cardBottom;
    QRgb cardBorder;
    QRgb cardDot;
    QRgb cardDivider;

    static const OptimizationSurfacePalette &of(OptimizationSurfaceScheme scheme);
};

} // namespace tavrin
