#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_frames.h"

#include <QMetaObject>

#include <utility>

namespace tavrin {

QuantMonitorEquityFrames::QuantMonitorEquityFrames(std::function<void()> ready, QObject *parent)
    : QObject(parent), ready_(std::move(ready))
{
    thread_.setMaxThreadCount(1);
    // A live run asks for frames many times a second for hours: the thread
    // stays instead of being made again after each pause.
    thread_.setExpiryTimeout(-1);
}

QuantMonitorEquityFrames::~QuantMonitorEquityFrames()
{
    thread_.waitForDone();
}

void QuantMonitorEquityFrames::request(quint64 sequence, Painting painting)
{
    requested_ = sequence;
    Job job{sequence, std::move(painting)};
    if (painting_) {
        waiting_ = std::move(job);
        return;
    }
    start(std::move(job));
}

void QuantMonitorEquityFrames::start(Job job)
{
    painting_ = true;
    thread_.start([this, job = std::move(job)] {
        Frame frame{job.sequence, job.painting()};
        // Told on the owner's thread; dropped with the frames if they go
        // first (their destructor waits for this painting).
        QMetaObject::invokeMethod(
            this, [this, frame = std::move(frame)]() mutable { finish(std::move(frame)); }, Qt::QueuedConnection);
    });
}

void QuantMonitorEquityFrames::finish(Frame frame)
{
    painting_ = false;
    latest_ = std::move(frame);
    if (waiting_) {
        Job next = std::move(*waiting_);
        waiting_.reset();
        start(std::move(next));
    }
    if (ready_)
        ready_();
}

} // namespace tavrin
