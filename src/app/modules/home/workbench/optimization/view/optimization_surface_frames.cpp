#include "app/modules/home/workbench/optimization/view/optimization_surface_frames.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QPainter>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace tavrin {

namespace {

// The surfaces' own workers, so that their frames never queue behind other
// background work; each view keeps at most two of them busy.
QThreadPool &framePool()
{
    static QThreadPool *pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(std::max(OptimizationSurfaceFrames::kInFlight, QThread::idealThreadCount() / 2));
        return created;
    }();
    return *pool;
}

} // namespace

OptimizationSurfaceFrames::OptimizationSurfaceFrames(QObject *parent) : QObject(parent)
{
}

OptimizationSurfaceFrames::~OptimizationSurfaceFrames() = default;

QImage OptimizationSurfaceFrames::paintFrame(const OptimizationSurfaceInputs &inputs, QSize size, qreal devicePixelRatio,
                                             const QColor &backdrop)
{
    const QSize pixels(std::max(1, static_cast<int>(std::ceil(size.width() * devicePixelRatio))),
                       std::max(1, static_cast<int>(std::ceil(size.height() * devicePixelRatio))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // 96 dots per inch, so that a font's canvas units are the same on
    // every screen and in every test.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(backdrop);
    QPainter canvas(&image);
    OptimizationSurfacePainter painter(inputs);
    painter.paint(canvas, QSizeF(size));
    return image;
}

void OptimizationSurfaceFrames::request(const OptimizationSurfaceInputs &inputs, QSize size, qreal devicePixelRatio,
                                        const QColor &backdrop)
{
    Job job{inputs, size, devicePixelRatio, backdrop};
    if (inFlight_ >= kInFlight) {
        waiting_ = std::move(job);
        return;
    }
    start(std::move(job));
}

void OptimizationSurfaceFrames::start(Job job)
{
    ++inFlight_;
    const quint64 sequence = ++nextSequence_;
    auto *watcher = new QFutureWatcher<Painted>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, sequence] {
        watcher->deleteLater();
        finish(sequence, watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(&framePool(), [job = std::move(job)] {
        QElapsedTimer timer;
        timer.start();
        Painted painted;
        painted.image = paintFrame(job.inputs, job.size, job.devicePixelRatio, job.backdrop);
        painted.nanoseconds = timer.nsecsElapsed();
        return painted;
    }));
}

void OptimizationSurfaceFrames::finish(quint64 sequence, Painted painted)
{
    --inFlight_;
    if (waiting_) {
        Job next = std::move(*waiting_);
        waiting_.reset();
        start(std::move(next));
    }
    if (sequence <= shownSequence_)
        return;
    shownSequence_ = sequence;
    latest_ = std::move(painted.image);
    latestPaintNs_ = painted.nanoseconds;
    emit frameReady();
}

} // namespace tavrin
