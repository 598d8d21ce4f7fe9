#pragma once

#include "app/modules/home/workbench/optimization/surface/optimization_surface_painter.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>

#include <optional>

namespace tavrin {

// Paints pictures of the surface on worker threads, at most two at once:
// a request made while two are painting waits, and a later one replaces
// it. The newest finished picture is kept; an older one that finishes
// late is dropped.
class OptimizationSurfaceFrames : public QObject {
    Q_OBJECT

public:
    static constexpr int kInFlight = 2;

    explicit OptimizationSurfaceFrames(QObject *parent = nullptr);
    ~OptimizationSurfaceFrames() override;

    void request(const OptimizationSurfaceInputs &inputs, QSize size, qreal devicePixelRatio, const QColor &backdrop);

    // The newest finished picture; null before the first.
    const QImage &latest() const noexcept { return latest_; }
    int inFlight() const noexcept { return inFlight_; }
    bool waiting() const noexcept { return waiting_.has_value(); }
    // The time the newest picture took to paint on its worker.
    qint64 latestPaintNanoseconds() const noexcept { return latestPaintNs_; }

    // One picture: the backdrop and the painter's plot over it. What the
    // workers run, on any thread.
    static QImage paintFrame(const OptimizationSurfaceInputs &inputs, QSize size, qreal devicePixelRatio,
                             const QColor &backdrop);

signals:
    void frameReady();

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

    void start(Job job);
    void finish(quint64 sequence, Painted painted);

    int inFlight_ = 0;
    quint64 nextSequence_ = 0;
    quint64 shownSequence_ = 0;
    std::optional<Job> waiting_;
    QImage latest_;
    qint64 latestPaintNs_ = 0;
};

} // namespace tavrin
