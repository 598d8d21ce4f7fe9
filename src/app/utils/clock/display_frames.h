#pragma once

#include "app/utils/clock/timer.h"

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace tavrin {

class Clock;

// How often a waiter for frames needs them: every display frame, only the
// frames of slow motion, which are every second one, or only the frames of
// a fade (a faint tint going, a number rolling, a live candle easing to a
// new price), every fourth one, which are frames of slow motion too. A
// fade's step from one of them to the next is a level, a digit or a pixel.
enum class FramePace { everyFrame, slowMotion, fade };

// A frame of a fade's stride after its own (1 to 3). Views that all change
// at once, many times a second, take different phases, so that their
// repaints spread over the fade's four frames instead of all landing on
// one (see FrameRepaintGate and FrameRefresh).
struct FadePhase {
    quint64 value = 1;
};

// The display frames of a clock: one beat every 16 ms, shared by every
// view that repaints or animates on frames. Whatever waits for the next
// frame is called back in the same turn of the event loop, so the views
// that changed within a frame are painted together, once. The beat runs
// only while something waits for it, and only as often as the waiters
// need: while all of them wait for slow motion or fades, the frames
// between are not beaten at all (they keep their numbers, so the frames of
// a pace stay those whose number its stride divides).
class DisplayFrames final : public TimerSource, public std::enable_shared_from_this<DisplayFrames> {
public:
    static constexpr std::chrono::milliseconds interval{16};
    // Slow motion steps on the frames whose number this divides.
    static constexpr quint64 motionStride = 2;
    // A pace steps on the frames whose number this divides.
    static constexpr quint64 strideOf(FramePace pace) noexcept
    {
        switch (pace) {
        case FramePace::everyFrame:
            return 1;
        case FramePace::slowMotion:
            return motionStride;
        case FramePace::fade:
            return 2 * motionStride;
        }
        return 1;
    }
    // A waiter of a pace may take another phase of its stride than the
    // first: it is called on the frames whose number, less the phase, the
    // stride divides. Views that all change at once spread their repaints
    // over a fade's frames so, instead of all painting on one frame in four
    // (see FadePhase).
    static constexpr bool isFrameOfPace(quint64 frame, FramePace pace, quint64 phase = 0) noexcept
    {
        return frame % strideOf(pace) == phase % strideOf(pace);
    }
    // The first frame of the pace (and phase) after the given one.
    static constexpr quint64 frameOfPaceAfter(quint64 frame, FramePace pace, quint64 phase = 0) noexcept
    {
        const quint64 stride = strideOf(pace);
        const quint64 sameStride = frame - frame % stride + phase % stride;
        return sameStride > frame ? sameStride : sameStride + stride;
    }

    explicit DisplayFrames(Clock &clock) : clock_(clock) {}

    // Calls back once at the next beat of the pace. A callback asked for
    // while a beat calls back waits for the beat after.
    Timer atNextFrame(std::function<void()> callback, FramePace pace = FramePace::everyFrame, quint64 phase = 0);
    // The number of the frame under way. It moves on at every beat (by
    // the frames left out before it, too) and when the beat starts again
    // after a pause, so two frames never share a number.
    quint64 frameNumber() const noexcept { return frame_; }
    // How many beats have called back: a frame number moves on also when
    // the beat starts again, so only this tells a census of window frames
    // whether a beat came between two of them.
    quint64 beatCount() const noexcept { return beats_; }
    // Something moves (a waiter for slow motion or a fade waits), so the
    // window is painted on the coming frames anyway, and no beat is calling
    // back now.
    bool isBetweenMotionFrames() const;
    // Something moves: a waiter for slow motion or a fade waits, beat under
    // way or not. A waiter of another phase than the pace's first moves
    // nothing: it is a view spreading its repaints over the frames others
    // paint on.
    bool isMoving() const;
    // Something moves and no beat of a fade's frame (of that phase) is
    // calling back now (none at all, or one of another pace or phase): what
    // paints now paints a window frame between the fade's.
    bool isBetweenFadeFrames(quint64 phase = 0) const;

    void cancelTimer(unsigned long long id) override;
    bool isTimerActive(unsigned long long id) const override;

private:
    struct Waiter {
        std::function<void()> callback;
        FramePace pace;
        quint64 phase;
    };

    void beat();
    // Asks for the next beat any waiter needs, on the frames' grid.
    void scheduleBeat();
    // When the frame of that number is due on the grid.
    qint64 dueMs(quint64 frame) const;
    // The next beat is that frame, at its time (the clock's time now given).
    void beatAt(quint64 frame, qint64 now);

    Clock &clock_;
    Timer beat_;
    bool beating_ = false;
    // By id, which is the order of asking.
    std::map<unsigned long long, Waiter> waiting_;
    unsigned long long nextId_ = 1;
    quint64 frame_ = 0;
    quint64 beats_ = 0;
    // The frame the next beat is, and the grid its time is read from: the
    // frame numbered gridFrame_ came at gridMs_.
    quint64 nextFrame_ = 0;
    quint64 gridFrame_ = 0;
    qint64 gridMs_ = 0;
};

} // namespace tavrin
