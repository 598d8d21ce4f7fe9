#pragma once

#include "app/modules/home/workbench/optimization/surface/optimization_surface_painter.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_ink.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRegion>
#include <QSize>

class QPainter;

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// Paints pictures of the surface on worker threads, at most two at once:
// a request made while two are painting waits, and a later one replaces
// it. Each picture is painted as four bands on four workers side by side,
// cut where each holds an even share of the picture's work. The newest
// finished picture is kept; an older one that finishes late is dropped.
// The plot shows one picture at a time, so that what it shows is never
// part one picture, part another: the shown one changes to the newest when
// the plot asks, which also says what part of the plot the change touches.
class OptimizationSurfaceFrames : public QObject {
    Q_OBJECT

public:
    static constexpr int kInFlight = 2;
    static constexpr int kBands = 4;

    explicit OptimizationSurfaceFrames(QObject *parent = nullptr);
    ~OptimizationSurfaceFrames() override;

    void request(const OptimizationSurfaceInputs &inputs, QSize size, qreal devicePixelRatio, const QColor &backdrop);

    // The newest finished picture, put together from its bands; null
    // before the first.
    QImage latest() const;
    bool hasPicture() const noexcept { return !newest_.bands.empty(); }
    // Makes the newest picture the shown one and gives the part of the plot
    // that must be drawn again for it, in the plot's coordinates; empty
    // when that is all of it (the first picture, or one of another size,
    // ratio or ground, or after the plot was drawn whole).
    QRegion showNewest();
    // Draws the shown picture into `part` of the plot, its top-left corner
    // at the origin, and gives the whole pixels the picture covers. A part
    // that holds the whole picture (a window uncovered, a grab) gets the
    // newest instead, which the next change then draws whole.
    QRect drawShown(QPainter &painter, const QRegion &part) const;
    int inFlight() const noexcept { return inFlight_; }
    bool waiting() const noexcept { return waiting_.has_value(); }
    // The longest time a band of the newest picture took on its worker.
    qint64 latestPaintNanoseconds() const noexcept { return latestPaintNs_; }
    // The mesh the pictures share, for the view's hit tests.
    const std::shared_ptr<OptimizationSurfaceMeshCache> &meshes() const noexcept { return meshes_; }
    // No worker of any view is painting.
    static bool workersIdle();

    // One picture: the backdrop and the painter's plot over it. What the
    // workers run, on any thread.
    static QImage paintFrame(const OptimizationSurfaceInputs &inputs, QSize size, qreal devicePixelRatio,
                             const QColor &backdrop);
    // The same picture painted band by band on this thread, as the workers
    // paint it.
    static QImage paintBanded(const OptimizationSurfaceInputs &inputs, QSize size, qreal devicePixelRatio,
                              const QColor &backdrop);
    // The device rows at which the bands of that picture begin, and its
    // height: each band holds an even share of the work its projection
    // shows. The same inputs always part the same, so that two views of
    // one picture show the same pixels.
    static std::vector<int> bandEdges(const OptimizationSurfaceInputs &inputs, QSize size, qreal devicePixelRatio,
                                      std::shared_ptr<OptimizationSurfaceMeshCache> meshes,
                                      std::shared_ptr<OptimizationSurfaceProjectionCache> projections);
    // The rows [firstRow, endRow) of the device pixels of that picture;
    // with caches, the mesh kept there when it fits the inputs, and the
    // projection the picture's other bands share.
    static QImage paintBand(const OptimizationSurfaceInputs &inputs, QSize size, qreal devicePixelRatio,
                            const QColor &backdrop, int firstRow, int endRow,
                            std::shared_ptr<OptimizationSurfaceMeshCache> meshes = {},
                            std::shared_ptr<OptimizationSurfaceProjectionCache> projections = {});

signals:
    // A newer picture is shown.
    void frameReady();
    // A picture is finished, shown or (older than the one shown) dropped.
    void pictureDone();

private:
    struct Job {
        OptimizationSurfaceInputs inputs;
        QSize size;
        qreal devicePixelRatio = 1;
        QColor backdrop;
    };
    struct Painted {
        QImage image;
        std::vector<OptimizationSurfaceInkRow> ink;
        qint64 nanoseconds = 0;
    };
    // A finished picture as the plot shows it: its bands, and where it
    // holds anything but its ground.
    struct Shown {
        std::vector<QImage> bands;
        std::vector<OptimizationSurfaceInkRow> ink;
        QSize size;
        qreal devicePixelRatio = 1;
        QColor backdrop;
        quint64 sequence = 0;
    };
    struct Picture {
        std::vector<Painted> bands;
        int finished = 0;
        qint64 nanoseconds = 0;
        Job job;
    };

    static QImage stitched(const std::vector<QImage> &bands);
    static QRect drawBands(QPainter &painter, const std::vector<QImage> &bands);
    void start(Job job);
    void finishBand(quint64 sequence, size_t band, Painted painted);

    int inFlight_ = 0;
    quint64 nextSequence_ = 0;
    quint64 shownSequence_ = 0;
    std::optional<Job> waiting_;
    std::map<quint64, Picture> painting_;
    // The newest finished picture, and the one the plot shows.
    Shown newest_;
    Shown shown_;
    mutable bool drawnWhole_ = false;
    qint64 latestPaintNs_ = 0;
    // A drag's pictures differ only in the view: they share one mesh.
    std::shared_ptr<OptimizationSurfaceMeshCache> meshes_ = std::make_shared<OptimizationSurfaceMeshCache>();
};

} // namespace tavrin
