#pragma once

// The window frames of the idle terminal, told apart by when they came:
// on a beat of the display frames that a fade steps on, on another beat,
// or off the beat (a quote, a timer or a layout painting at once). Each
// window frame costs the toolkit its own round of clipping, flushing and
// bookkeeping on top of the paints, so a frame off the fade beat is one
// the shared beat could have carried. For each kind of frame the census
// names the widgets that painted in it and, for frames off the beat, the
// delivery that came just before (what most likely asked for the paint).
//
// It only counts (no clock is read but at a beat or a frame), so the CPU
// figures of the run it watches stay those of a plain run.

#include "app/utils/clock/clock.h"
#include "app/utils/clock/display_frames.h"

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

namespace tavrin::bench {

// An object's class, and its object name when it has one.
inline QString censusNamedKey(const QObject *object)
{
    const QString className = QString::fromLatin1(object->metaObject()->className());
    return object->objectName().isEmpty() ? className : className + u'#' + object->objectName();
}

// A widget's class and object name; one without a name also names its
// nearest named ancestor, which says where on the screen it is (plain
// widgets are told apart so).
inline QString censusWidgetName(const QObject *widget)
{
    const QString own = censusNamedKey(widget);
    if (!widget->objectName().isEmpty())
        return own;
    for (const QObject *up = widget->parent(); up; up = up->parent()) {
        if (!up->objectName().isEmpty())
            return own + QStringLiteral(" in ") + censusNamedKey(up);
    }
    return own;
}

class FrameCensus {
public:
    // A frame drawn later than this after a beat was not that beat's.
    static constexpr qint64 beatReachNs = 8'000'000;

    // Around each delivery of the application; depth is how many
    // deliveries enclose this one (0 for the event loop's own).
    void before(QObject *receiver, const QEvent *event, int depth)
    {
        if (!counting_)
            return;
        const QEvent::Type type = event->type();
        if (depth == 0) {
            beatsBefore_ = Clock::current().displayBeats();
            if (type == QEvent::UpdateRequest && isWindow(receiver)) {
                inFrame_ = true;
                painted_.clear();
            } else if (type != QEvent::Paint) {
                lastTrigger_ = int(type);
                // A layout pass is named where it runs; other deliveries
                // (many more) only by their receiver's class.
                lastTriggerReceiver_ = type == QEvent::LayoutRequest
                                           ? censusWidgetName(receiver)
                                           : QString();
                lastTriggerClass_ = receiver->metaObject()->className();
            }
        } else if (inFrame_ && type == QEvent::Paint) {
            painted_.push_back(widgetId(receiver));
        }
    }

    void after(QEvent::Type type, int depth)
    {
        if (!counting_ || depth != 0)
            return;
        if (Clock::current().displayBeats() != beatsBefore_) {
            beatPending_ = true;
            beatNs_ = monotonicNs();
            beatOnFade_ = Clock::current().displayFrame() % DisplayFrames::strideOf(FramePace::fade) == 0;
        }
        if (!inFrame_ || type != QEvent::UpdateRequest)
            return;
        inFrame_ = false;
        if (painted_.empty())
            return;
        Kind kind = Kind::offBeat;
        if (beatPending_ && monotonicNs() - beatNs_ < beatReachNs)
            kind = beatOnFade_ ? Kind::fadeBeat : Kind::otherBeat;
        beatPending_ = false;
        Tally &tally = tallies_[std::size_t(kind)];
        ++tally.frames;
        std::sort(painted_.begin(), painted_.end());
        painted_.erase(std::unique(painted_.begin(), painted_.end()), painted_.end());
        for (const int id : painted_)
            ++tally.widgetFrames[id];
        if (kind == Kind::offBeat) {
            const QString trigger = QStringLiteral("event %1 to %2").arg(lastTrigger_).arg(
                lastTriggerReceiver_.isEmpty() ? QString::fromLatin1(lastTriggerClass_) : lastTriggerReceiver_);
            ++tally.triggers[trigger];
        }
    }

    void start() { counting_ = true; }
    void stop() { counting_ = false; }

    double framesPerSecond(int seconds) const
    {
        qint64 frames = 0;
        for (const Tally &tally : tallies_)
            frames += tally.frames;
        return double(frames) / seconds;
    }

    void print(int seconds) const
    {
        std::fprintf(stderr,
                     "window frames: %.1f a second: %.1f on a fade beat, %.1f on another beat, %.1f off the beat\n",
                     framesPerSecond(seconds), rate(Kind::fadeBeat, seconds), rate(Kind::otherBeat, seconds),
                     rate(Kind::offBeat, seconds));
        for (const Kind kind : {Kind::offBeat, Kind::otherBeat, Kind::fadeBeat}) {
            const Tally &tally = tallies_[std::size_t(kind)];
            std::fprintf(stderr, "  widgets painted in the frames %s (frames a second each painted in):\n",
                         kindName(kind));
            printRanked(tally.widgetFrames, seconds, [this](int id) { return names_[std::size_t(id)]; });
            if (kind == Kind::offBeat) {
                std::fprintf(stderr, "  the delivery just before each frame off the beat:\n");
                printRanked(tally.triggers, seconds, [](const QString &trigger) { return trigger; });
            }
        }
    }

private:
    enum class Kind { fadeBeat, otherBeat, offBeat };

    struct Tally {
        qint64 frames = 0;
        QHash<int, qint64> widgetFrames;
        QHash<QString, qint64> triggers;
    };

    static constexpr int shownPerList = 14;

    // The toolkit asks a top-level widget, or its native window, to draw.
    static bool isWindow(const QObject *receiver)
    {
        return receiver->isWindowType()
               || (receiver->isWidgetType() && static_cast<const QWidget *>(receiver)->isWindow());
    }

    static const char *kindName(Kind kind)
    {
        switch (kind) {
        case Kind::fadeBeat:
            return "on a fade beat";
        case Kind::otherBeat:
            return "on another beat";
        case Kind::offBeat:
            return "off the beat";
        }
        return "";
    }

    double rate(Kind kind, int seconds) const { return double(tallies_[std::size_t(kind)].frames) / seconds; }

    template <typename Key, typename Name>
    static void printRanked(const QHash<Key, qint64> &counts, int seconds, Name name)
    {
        std::vector<std::pair<qint64, Key>> ranked;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            ranked.emplace_back(it.value(), it.key());
        std::sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        for (std::size_t i = 0; i < ranked.size() && i < std::size_t(shownPerList); ++i)
            std::fprintf(stderr, "    %6.1f  %s\n", double(ranked[i].first) / seconds,
                         qPrintable(name(ranked[i].second)));
    }

    static qint64 monotonicNs()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }

    // A widget is named once, when first seen painting (a widget made
    // later at the address of one gone would take its name: the steady
    // screen this counts makes and deletes hardly any). Widgets of one
    // name share its number, so a frame counts once for each name.
    int widgetId(const QObject *widget)
    {
        const auto found = ids_.constFind(widget);
        if (found != ids_.cend())
            return found.value();
        const QString name = censusWidgetName(widget);
        const auto named = idsByName_.constFind(name);
        const int id = named != idsByName_.cend() ? named.value() : int(names_.size());
        if (id == int(names_.size())) {
            names_.push_back(name);
            idsByName_.insert(name, id);
        }
        ids_.insert(widget, id);
        return id;
    }

    bool counting_ = false;
    quint64 beatsBefore_ = 0;
    bool beatPending_ = false;
    bool beatOnFade_ = false;
    qint64 beatNs_ = 0;
    bool inFrame_ = false;
    std::vector<int> painted_;
    int lastTrigger_ = 0;
    const char *lastTriggerClass_ = "";
    QString lastTriggerReceiver_;
    QHash<const QObject *, int> ids_;
    QHash<QString, int> idsByName_;
    std::vector<QString> names_;
    std::array<Tally, 3> tallies_{};
};

} // namespace tavrin::bench
