#pragma once

#include "candlegraph/entity/k_line_entity.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <span>
#include <utility>
#include <vector>

namespace tavrin {

// The candles of one reveal frame at eased progress t: below 1, with 2
// candles or more, the newest grows out of the previous close (prices,
// volume, amount, moving averages and the numeric study values eased;
// other study results taken as they are); only that candle is new, the
// others are shared.
KLineList quantReplayCandleFrame(std::span<const std::shared_ptr<KLineEntity>> candles, double t);
KLineEntity quantReplayGrowingCandle(const KLineEntity &previous, const KLineEntity &last, double t);
double quantReplayEaseOutCubic(double t);

// When the newest candle grows: an advance by one candle restarts it, any
// other change of position or data ends it.
class QuantReplayCandleRevealState {
public:
    enum class Change { animate, jump, carryOn };
    Change update(int advanceCount, int revision, int candleCount, bool animate);

private:
    bool seen_ = false;
    int advanceCount_ = 0;
    int revision_ = 0;
    int candleCount_ = 0;
};

// Which newly shown fills grow in and since when: at most the 12 newest,
// each for 800 ms of the frames' elapsed time.
class QuantReplayFillRevealState {
public:
    static constexpr std::chrono::milliseconds duration{800};
    static constexpr int limit = 12;

    struct Inputs {
        QStringList fillIds;
        int visibleCount = 0;
        int advanceCount = 0;
        int revision = 0;
    };
    // Whether the ticker is to (re)start from zero elapsed time.
    bool update(const Inputs &inputs, bool animate);
    // A frame at this elapsed time; whether anything still animates.
    bool tick(std::chrono::milliseconds elapsed);
    void finish();

    bool animating() const noexcept { return !starts_.empty(); }
    // The progress of each fill being revealed (missing ids show in full).
    std::vector<std::pair<QString, double>> progress() const;
    double progressOf(const QString &id) const;
    std::chrono::milliseconds elapsed() const noexcept { return elapsed_; }

private:
    bool seen_ = false;
    Inputs last_;
    std::vector<std::pair<QString, std::chrono::milliseconds>> starts_;
    std::chrono::milliseconds elapsed_{0};
    bool ticking_ = false;
};

} // namespace tavrin
