#include "app/modules/home/workbench/optimization/view/optimization_surface_frames.h"

#include "app/modules/home/workbench/optimization/view/optimization_surface_band_split.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QPainter>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>

namespace tavrin {

namespace {

// Runs the bands of the surfaces' pictures on threads of Qt's own pool,
// each reserved for its band as it starts, so that a frame never queues
// behind other background work. The pool matters: on a thread of any other
// the raster engine cuts each large fill into segments for the pool's
// threads and waits for them all, so that under a loaded machine a band
// stalls until the slowest segment's thread is scheduled; on a thread of the
// pool it fills in place, and the bands are the picture's parallelism.
class OptimizationSurfaceFrameWorkers {
public:
    void start(std::function<void()> work)
    {
        {
            const std::lock_guard lock(mutex_);
            ++running_;
        }
        QThreadPool *pool = QThreadPool::globalInstance();
        pool->reserveThread();
        pool->startOnReservedThread([this, work = std::move(work)] {
            work();
            {
                const std::lock_guard lock(mutex_);
                --running_;
            }
            done_.notify_all();
        });
    }

    bool idle()
    {
        const std::lock_guard lock(mutex_);
        return running_ == 0;
    }

    void waitForDone()
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return running_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    int running_ = 0;
};

OptimizationSurfaceFrameWorkers *createFrameWorkers();

OptimizationSurfaceFrameWorkers &frameWorkers()
{
    // Never destroyed: a band may still finish after static destruction
    // has begun in a process that ends without an application.
    static OptimizationSurfaceFrameWorkers *workers = createFrameWorkers();
    return *workers;
}

// A picture still painting when the application goes would draw its texts
// without the fonts the application held, so the application waits for the
// workers as it goes. A view that goes earlier leaves its pictures to
// finish: each worker owns copies of everything it paints.
void waitForFrameWorkers()
{
    frameWorkers().waitForDone();
}

OptimizationSurfaceFrameWorkers *createFrameWorkers()
{
    auto *created = new OptimizationSurfaceFrameWorkers;
    qAddPostRoutine(waitForFrameWorkers);
    return created;
}

} // namespace

OptimizationSurfaceFrames::OptimizationSurfaceFrames(QObject *parent) : QObject(parent)
{
}

OptimizationSurfaceFrames::~OptimizationSurfaceFrames() = default;

bool OptimizationSurfaceFrames::workersIdle()
{
    return frameWorkers().idle();
}

namespace {

int deviceRows(QSize size, qreal devicePixelRatio)
{
    return std::max(1, static_cast<int>(std::ceil(size.height() * devicePixelRatio)));
}

} // namespace

QImage OptimizationSurfaceFrames::paintFrame(const OptimizationSurfaceInputs &inputs, QSize size, qreal devicePixelRatio,
                                             const QColor &backdrop)
{
    return paintBand(inputs, size, devicePixelRatio, backdrop, 0, deviceRows(size, devicePixelRatio));
}

QImage OptimizationSurfaceFrames::paintBand(const OptimizationSurfaceInputs &inputs, QSize size, qreal devicePixelRatio,
                                            const QColor &backdrop, int firstRow, int endRow,
                                            std::shared_ptr<OptimizationSurfaceMeshCache> meshes,
                                            std::shared_ptr<OptimizationSurfaceProjectionCache> projections)
{
    const int width = std::max(1, static_cast<int>(std::ceil(size.width() * devicePixelRatio)));
    // Opaque, as the window's backing store: showing a picture is then a
    // copy, not a blend of every pixel on the UI thread.
    QImage image(QSize(width, std::max(1, endRow - firstRow)), QImage::Format_RGB32);
    // 96 dots per inch, so that a font's canvas units are the same on
    // every screen and in every test.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(backdrop);
    QPainter canvas(&image);
    // Whole device rows, so that the band's pixels are the picture's.
    const double top = firstRow / devicePixelRatio;
    const QRectF part(0, top, size.width(), (endRow - firstRow) / devicePixelRatio);
    canvas.translate(0, -top);
    canvas.setClipRect(part);
    OptimizationSurfacePainter painter(inputs);
    if (meshes)
        painter.setMeshCache(std::move(meshes));
    if (projections)
        painter.setProjectionCache(std::move(projections));
    if (firstRow > 0 || endRow < deviceRows(size, devicePixelRatio))
        painter.setPaintedPart(part);
    painter.paint(canvas, QSizeF(size));
    return image;
}

QImage OptimizationSurfaceFrames::stitched(const std::vector<QImage> &bands)
{
    if (bands.empty())
        return {};
    int height = 0;
    for (const QImage &band : bands)
        height += band.height();
    QImage whole(QSize(bands.front().width(), height), bands.front().format());
    whole.setDotsPerMeterX(3780);
    whole.setDotsPerMeterY(3780);
    whole.setDevicePixelRatio(bands.front().devicePixelRatio());
    int row = 0;
    for (const QImage &band : bands) {
        for (int y = 0; y < band.height(); ++y)
            std::memcpy(whole.scanLine(row + y), band.constScanLine(y), size_t(band.bytesPerLine()));
        row += band.height();
    }
    return whole;
}

QImage OptimizationSurfaceFrames::paintBanded(const OptimizationSurfaceInputs &inputs, QSize size, qreal devicePixelRatio,
                                              const QColor &backdrop)
{
    const auto meshes = std::make_shared<OptimizationSurfaceMeshCache>();
    const auto projections = std::make_shared<OptimizationSurfaceProjectionCache>();
    const std::vector<int> edges = bandEdges(inputs, size, devicePixelRatio, meshes, projections);
    std::vector<QImage> bands;
    for (size_t band = 0; band + 1 < edges.size(); ++band)
        bands.push_back(
            paintBand(inputs, size, devicePixelRatio, backdrop, edges[band], edges[band + 1], meshes, projections));
    return stitched(bands);
}

std::vector<int> OptimizationSurfaceFrames::bandEdges(const OptimizationSurfaceInputs &inputs, QSize size,
                                                      qreal devicePixelRatio,
                                                      std::shared_ptr<OptimizationSurfaceMeshCache> meshes,
                                                      std::shared_ptr<OptimizationSurfaceProjectionCache> projections)
{
    const int rows = deviceRows(size, devicePixelRatio);
    if (!inputs.results || size.width() < 30 || size.height() < 30)
        return optimizationSurfaceBandEdges(std::vector<double>(size_t(rows), 1.0), kBands);
    OptimizationSurfacePainter painter(inputs);
    painter.setMeshCache(std::move(meshes));
    painter.setProjectionCache(std::move(projections));
    painter.prepare(QSizeF(size));
    return optimizationSurfaceBandEdges(painter.projection()->rowWork(painter, rows, devicePixelRatio), kBands);
}

QImage OptimizationSurfaceFrames::latest() const
{
    return stitched(newest_.bands);
}

QRect OptimizationSurfaceFrames::drawBands(QPainter &painter, const std::vector<QImage> &bands)
{
    double top = 0;
    double width = 0;
    for (const QImage &band : bands) {
        painter.drawImage(QPointF(0, top), band);
        top += band.height() / band.devicePixelRatio();
        width = band.width() / band.devicePixelRatio();
    }
    return {0, 0, int(std::floor(width)), int(std::floor(top))};
}

QRegion OptimizationSurfaceFrames::showNewest()
{
    const bool follows = !drawnWhole_ && !shown_.bands.empty() && shown_.size == newest_.size &&
                         shown_.devicePixelRatio == newest_.devicePixelRatio && shown_.backdrop == newest_.backdrop;
    const QRegion part =
        follows ? optimizationSurfaceChangedPart(shown_.ink, newest_.ink, newest_.devicePixelRatio) : QRegion();
    shown_ = newest_;
    drawnWhole_ = false;
    return part;
}

QRect OptimizationSurfaceFrames::drawShown(QPainter &painter, const QRegion &part) const
{
    const std::vector<QImage> *bands = &shown_.bands;
    if (!newest_.bands.empty()) {
        const QRect whole(QPoint(0, 0), newest_.size);
        if (newest_.sequence != shown_.sequence && QRegion(whole).subtracted(part).isEmpty()) {
            bands = &newest_.bands;
            drawnWhole_ = true;
        }
    }
    if (bands->empty())
        return {};
    // One rectangle at a time: under a clip of one rectangle the raster
    // engine copies a picture's rows straight, where a clip of several
    // would take each row through its span fills.
    QRect covered;
    for (const QRect &rect : part) {
        painter.setClipRect(rect);
        covered = drawBands(painter, *bands);
    }
    painter.setClipping(false);
    return covered;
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
    Picture &picture = painting_[sequence];
    const auto bands = size_t(std::min(kBands, deviceRows(job.size, job.devicePixelRatio)));
    picture.bands.resize(bands);
    picture.job = job;
    // The bands share one projection of the surface, which also tells where
    // the picture parts: the first band to start finds the parting, the
    // others take it.
    struct Parting {
        std::shared_ptr<OptimizationSurfaceProjectionCache> projections =
            std::make_shared<OptimizationSurfaceProjectionCache>();
        std::once_flag found;
        std::vector<int> edges;
    };
    const auto parting = std::make_shared<Parting>();
    for (size_t band = 0; band < bands; ++band) {
        auto *watcher = new QFutureWatcher<Painted>(this);
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, sequence, band] {
            watcher->deleteLater();
            finishBand(sequence, band, watcher->result());
        });
        const auto promise = std::make_shared<QPromise<Painted>>();
        watcher->setFuture(promise->future());
        frameWorkers().start([promise, job, band, meshes = meshes_, parting] {
            promise->start();
            QElapsedTimer timer;
            timer.start();
            std::call_once(parting->found, [&] {
                parting->edges = bandEdges(job.inputs, job.size, job.devicePixelRatio, meshes, parting->projections);
            });
            Painted painted;
            painted.image = paintBand(job.inputs, job.size, job.devicePixelRatio, job.backdrop, parting->edges[band],
                                      parting->edges[band + 1], meshes, parting->projections);
            painted.ink = optimizationSurfaceInk(painted.image, job.backdrop);
            painted.nanoseconds = timer.nsecsElapsed();
            promise->addResult(std::move(painted));
            promise->finish();
        });
    }
}

void OptimizationSurfaceFrames::finishBand(quint64 sequence, size_t band, Painted painted)
{
    Picture &picture = painting_[sequence];
    picture.nanoseconds = std::max(picture.nanoseconds, painted.nanoseconds);
    picture.bands[band] = std::move(painted);
    if (++picture.finished < int(picture.bands.size()))
        return;
    Picture done = std::move(picture);
    painting_.erase(sequence);
    --inFlight_;
    if (waiting_) {
        Job next = std::move(*waiting_);
        waiting_.reset();
        start(std::move(next));
    }
    if (sequence > shownSequence_) {
        shownSequence_ = sequence;
        Shown newest;
        for (Painted &part : done.bands) {
            newest.bands.push_back(std::move(part.image));
            newest.ink.insert(newest.ink.end(), part.ink.begin(), part.ink.end());
        }
        newest.size = done.job.size;
        newest.devicePixelRatio = done.job.devicePixelRatio;
        newest.backdrop = done.job.backdrop;
        newest.sequence = sequence;
        newest_ = std::move(newest);
        latestPaintNs_ = done.nanoseconds;
        emit frameReady();
    }
    emit pictureDone();
}

} // namespace tavrin
