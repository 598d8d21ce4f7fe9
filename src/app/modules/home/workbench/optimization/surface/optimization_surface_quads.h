#pragma once

#include "app/modules/home/workbench/optimization/surface/optimization_surface_pixels.h"

#include <QColor>
#include <QPointF>

#include <array>
#include <span>

namespace tavrin {

// Fills convex quadrilaterals in one flat colour straight into the pixels.
// Without antialiasing it fills those whose centre lies inside, a centre on a
// bottom or right edge counting as inside, as the painter fills them with
// antialiasing off. Quads that meet edge to edge so cover each pixel once,
// and the floor never shows through a seam. Thousands of small quads a
// picture cost the raster engine far more in set-up than in pixels.
class OptimizationSurfaceQuads {
public:
    explicit OptimizationSurfaceQuads(const OptimizationSurfacePixels &pixels) : pixels_(pixels) {}

    // Four corners in turn on the canvas, either way round; the colour
    // may be translucent.
    void fill(const QPointF *quad, const QColor &color) const;
    // The same in a colour already premultiplied().
    void fill(const QPointF *quad, quint32 source) const;

    // The same with antialiased edges: each edge pixel blended by the
    // share of it the quad covers, measured on kSmoothRows rows a pixel.
    // Off by at most 1 / (2 kSmoothRows) of the colour from the painter's
    // exact cover, which is under a level for the faint fills it serves.
    void fillSmooth(const QPointF *quad, const QColor &color) const;

    static constexpr int kSmoothRows = 8;

    // Up to kMaxLayers such quads, each blended over the ones before, in
    // one pass over the pixels: a shadow's rings cover much of a picture.
    // Where all cover a pixel whole their colours are blended together
    // first, which rounds a level apart at most.
    void fillSmoothLayers(std::span<const std::array<QPointF, 4>> quads, std::span<const QColor> colors) const;

    static constexpr int kMaxLayers = 4;

    // The colour as the painter blends a brush of it.
    static quint32 premultiplied(const QColor &color);

private:
    OptimizationSurfacePixels pixels_;
};

} // namespace tavrin
