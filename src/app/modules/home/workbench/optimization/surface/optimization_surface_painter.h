#pragma once

#include "app/modules/home/workbench/optimization/optimization_results.h"
#include "app/modules/home/workbench/optimization/surface/optimization_surface_mesh.h"
#include "app/modules/home/workbench/optimization/surface/optimization_surface_palette.h"
#include "app/modules/home/workbench/optimization/surface/optimization_surface_projection.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace tavrin {

// What one picture of the surface shows. A value: the frame workers take
// a copy, and the result set itself is shared, never copied.
struct OptimizationSurfaceInputs {
    std::shared_ptr<const OptimizationResults> results;
    OptimizationMetric metric = OptimizationMetric::totalReturn;
    // A source text, translated when painted.
    QString metricLabel;
    bool intervalMode = false;
    std::optional<QString> selectedPointId;
    std::optional<QString> hoveredPointId;
    double rotation = -0.72;
    double elevation = 0.76;
    double zoom = 1;
    std::optional<double> minimumValue;
    std::optional<double> maximumValue;
    // The language the texts are painted in.
    QString languageCode = QStringLiteral("en");
    // The ground the picture stands on.
    OptimizationSurfaceScheme scheme = OptimizationSurfaceScheme::dark;
};

// Where the plot lies on a canvas of one size.
struct OptimizationSurfaceGeometry {
    QSizeF size;
    double minimum = 0;
    double maximum = 1;
    double centerX = 0;
    double baseY = 0;
    double horizontalScale = 0;
    double depthScale = 0;
    double heightScale = 0;
    // Of the turn and tilt, once per preparation rather than per point.
    double sinRotation = 0;
    double cosRotation = 1;
    double sinElevation = 0;
    double cosElevation = 1;
};

// Paints a result set for one metric as a shaded surface over a square
// floor seen from above in mild perspective, with markers, labels, a
// colour scale and the tooltip of the hovered or selected point, onto any
// painter; and finds the marker under a pointer with the same geometry.
// It reads only its inputs, so frames may be painted on any thread.
class OptimizationSurfacePainter {
public:
    explicit OptimizationSurfacePainter(OptimizationSurfaceInputs inputs);

    const OptimizationSurfaceInputs &inputs() const noexcept { return in_; }
    const OptimizationSurfacePalette &colors() const { return OptimizationSurfacePalette::of(in_.scheme); }

    // Nothing on a canvas below 30 x 30.
    void paint(QPainter &canvas, QSizeF size);
    // Paints only what reaches into this part of the canvas (a band that a
    // worker paints beside others); the pixels inside it are the whole
    // picture's. None: everything.
    void setPaintedPart(std::optional<QRectF> part) { part_ = part; }
    // Where pictures and hit tests of one view keep what a turn, tilt or
    // zoom leaves as it was; by default the painter keeps its own.
    void setMeshCache(std::shared_ptr<OptimizationSurfaceMeshCache> cache) { meshCache_ = std::move(cache); }
    // Where the bands of one picture keep the surface as projected in its
    // view; by default the painter keeps its own.
    void setProjectionCache(std::shared_ptr<OptimizationSurfaceProjectionCache> cache)
    {
        projections_ = std::move(cache);
    }
    // The surface as projected in the view of the last preparation, kept in
    // the projection cache; empty without cells.
    std::shared_ptr<const OptimizationSurfaceProjection> projection() const;
    // Whether a picture of this painter can differ from the previous one's.
    bool shouldRepaint(const OptimizationSurfacePainter &previous) const;
    // The point whose marker lies nearest, closer than maxDistance.
    const OptimizationResultPoint *findPointAt(QPointF position, QSizeF size, double maxDistance = 22);

    // The geometry for a canvas size; every paint and hit test starts here.
    void prepare(QSizeF size);
    const OptimizationSurfaceGeometry &geometry() const noexcept { return g_; }
    QPointF project(double x, double y, double height) const;
    double normalizeValue(double value) const;
    QPointF pointPosition(const OptimizationResultPoint &point, bool floor = false) const;
    // The bilinear height at a floor position, or none over a gap.
    std::optional<double> sampleSurface(double u, double v) const;
    QString formatMetric(double value) const;

    // The tooltip's subject (hovered, else selected), its title and lines
    // as painted, and where its card lies on the canvas of the last
    // preparation.
    const OptimizationResultPoint *tooltipSubject() const;
    QString tooltipTitle(const OptimizationResultPoint &point) const;
    QStringList tooltipLines(const OptimizationResultPoint &point) const;
    QRectF tooltipCard(const QPainter &canvas, const OptimizationResultPoint &point) const;

    static double axisPosition(const std::vector<double> &values, double value);
    static double axisCellPosition(const std::vector<double> &values, size_t index, double fraction);
    static std::vector<double> axisTicks(const std::vector<double> &values);
    // The interval index and the fraction within it of a floor position.
    static std::pair<size_t, double> bracket(const std::vector<double> &values, double position);
    static QColor surfaceColor(double height);
    static QColor shadeColor(const QColor &color, double brightness);

private:
    struct TextBlock;
    struct TooltipLayout;

    TooltipLayout layoutTooltip(const QPainter &canvas, const OptimizationResultPoint &point) const;

    // Gives the boxes of the floor's labels.
    std::vector<QRectF> drawBase(QPainter &canvas) const;
    // A label's box moved off the floor's edge from `from` to `to` where
    // the edge runs through it, away from the floor; else as it is.
    QRectF offEdge(const QRectF &box, QPointF from, QPointF to) const;
    std::shared_ptr<const OptimizationSurfaceMesh> mesh() const;
    std::shared_ptr<const OptimizationSurfaceMarkers> markers() const;
    std::shared_ptr<const OptimizationSurfaceMesh> makeMesh() const;
    void drawSurface(QPainter &canvas, const OptimizationSurfaceMesh &mesh,
                     const OptimizationSurfaceProjection &projection) const;
    void drawWireframe(QPainter &canvas, const OptimizationSurfaceProjection &projection) const;
    void drawPoints(QPainter &canvas) const;
    void drawAxisLabels(QPainter &canvas, const std::vector<QRectF> &floorLabels) const;
    void drawColorScale(QPainter &canvas) const;
    void drawTooltip(QPainter &canvas) const;
    // Each draws a text and returns its box; given boxes of labels already
    // drawn, it gives way to any of them it would overlap, drawing nothing
    // and returning an empty box.
    QRectF drawText(QPainter &canvas, const QString &text, QPointF position, const QColor &color, double size,
                    bool bold = false, const std::vector<QRectF> *yieldTo = nullptr) const;
    QRectF drawCenteredText(QPainter &canvas, const QString &text, QPointF position,
                            const std::vector<QRectF> *yieldTo = nullptr) const;
    QString translate(const QString &text) const;
    // A label's text translated and cut to `limit` canvas units, in its
    // font, with its advance and line metrics.
    struct ShownText {
        const QFont &font;
        QString text;
        double advance = 0;
        double ascent = 0;
        double descent = 0;
    };
    ShownText shownText(const QPainter &canvas, const QString &source, double size, bool bold, double limit) const;
    // A translated text broken into lines within `limit` canvas units, in
    // its font, lines `lineFactor` times its size apart.
    TextBlock wrappedText(const QPainter &canvas, const QString &text, double size, bool bold, double lineFactor,
                          double limit) const;
    // A font of `size` canvas units on the canvas' device, whatever its
    // dots per inch.
    const QFont &fontOf(const QPainter &canvas, double size, bool bold) const;
    // The normalised height of a grid corner, or none when it cannot carry
    // the surface (missing, untested, no finite value).
    std::optional<double> cornerHeight(size_t xIndex, size_t yIndex) const;
    bool measured(const OptimizationResultPoint &point) const;

    bool reaches(const QPointF *points, int count) const;
    bool reachesBox(const QRectF &box) const;

    OptimizationSurfaceInputs in_;
    OptimizationSurfaceGeometry g_;
    std::optional<QRectF> part_;
    struct KeptFont {
        double size;
        bool bold;
        int dpi;
        QFont font;
    };
    // The few fonts of a picture's texts: a deque, so that those handed
    // out stay where they are.
    mutable std::deque<KeptFont> fonts_;
    std::shared_ptr<OptimizationSurfaceMeshCache> meshCache_ = std::make_shared<OptimizationSurfaceMeshCache>();
    std::shared_ptr<OptimizationSurfaceProjectionCache> projections_ = std::make_shared<OptimizationSurfaceProjectionCache>();
};

} // namespace tavrin
