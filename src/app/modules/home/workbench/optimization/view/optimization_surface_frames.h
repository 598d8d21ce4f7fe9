#pragma once

#include "app/modules/home/workbench/optimization/surface/optimization_surface_painter.h"

#include <QColor>
#include <QImage>
#include <QObject>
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
    bool hasPicture() const noexcept { return !bands_.empty(); }
    // Draws the newest picture with its top-left corner at the origin and
    // gives the whole pixels it covered.
    QRect drawLatest(QPainter &painter) const;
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
        qint64 nanoseconds = 0;
    };
    struct Picture {
        std::vector<QImage> bands;
        int finished = 0;
        qint64 nanoseconds = 0;
    };

    static QImage stitched(const std::vector<QImage> &bands);
    void start(Job job);
    void finishBand(quint64 sequence, size_t band, Painted painted);

    int inFlight_ = 0;
    quint64 nextSequence_ = 0;
    quint64 shownSequence_ = 0;
    std::optional<Job> waiting_;
    std::map<quint64, Picture> painting_;
    std::vector<QImage> bands_;
    qint64 latestPaintNs_ = 0;
    // A drag's pictures differ only in the view: they share one mesh.
    std::shared_ptr<OptimizationSurfaceMeshCache> meshes_ = std::make_shared<OptimizationSurfaceMeshCache>();
};

} // namespace tavrin
