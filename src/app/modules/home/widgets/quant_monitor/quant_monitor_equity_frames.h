#pragma once

#include <QImage>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <optional>

namespace tavrin {

// Paints a chart's frames on a thread of its own, one at a time: a frame
// asked for while one is painting waits, and a later one replaces it (only
// the newest is worth painting). `ready` is called on the owner's thread
// each time a frame is finished; the newest finished frame is kept. The
// thread is the owner's alone, so a busy pool elsewhere never holds a
// frame back; it is joined when the frames go.
class QuantMonitorEquityFrames final : public QObject {
public:
    // Runs on the painting thread: it may touch nothing but what it holds.
    using Painting = std::function<QImage()>;

    explicit QuantMonitorEquityFrames(std::function<void()> ready, QObject *parent = nullptr);
    ~QuantMonitorEquityFrames() override;

    void request(quint64 sequence, Painting painting);

    struct Frame {
        quint64 sequence = 0;
        QImage image;
    };
    const std::optional<Frame> &latest() const noexcept { return latest_; }
    // The sequence of the newest frame asked for.
    std::optional<quint64> requested() const noexcept { return requested_; }
    // A frame asked for is not finished yet (or its finish not yet told).
    bool pending() const noexcept { return painting_ || waiting_.has_value(); }

private:
    struct Job {
        quint64 sequence = 0;
        Painting painting;
    };
    void start(Job job);
    void finish(Frame frame);

    std::function<void()> ready_;
    std::optional<Frame> latest_;
    std::optional<quint64> requested_;
    std::optional<Job> waiting_;
    bool painting_ = false;
    // Last, so that it is joined before anything a painting reports to.
    QThreadPool thread_;
};

} // namespace tavrin
