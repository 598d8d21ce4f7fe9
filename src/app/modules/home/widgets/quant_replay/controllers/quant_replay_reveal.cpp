/*
 * Computes how a replay's newest candle grows and how new fills appear. The candle functions build
 * one frame for a given progress, and the candle state compares each update with the last to
 * decide whether to grow, jump or leave things as they are. The fill state keeps ids with their
 * start times on the ticker's elapsed time: update adds and drops them, tick moves the time on and
 * removes those that are done, and the progress functions read both without changing them.
 */
#include "app/modules/home/widgets/quant_replay/controllers/quant_replay_reveal.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

double between(double from, double to, double t) { return from + (to - from) * t; }

std::optional<double> study(const std::optional<double> &previous, const std::optional<double> &last, double t)
{
    if (!last)
        return std::nullopt;
    // A value with no predecessor appears at its final figure at once.
    if (!previous)
        return last;
    return between(*previous, *last, t);
}

} // namespace

double quantReplayEaseOutCubic(double t)
{
    const double x = std::clamp(t, 0.0, 1.0);
    // Fast first, slow at the end: t = 0.5 gives 1 - 0.125 = 0.875.
    return 1 - std::pow(1 - x, 3);
}

KLineEntity quantReplayGrowingCandle(const KLineEntity &previous, const KLineEntity &last, double t)
{
    KLineEntity grown = KLineEntity::copy(last);
    // All four prices start from the previous close, so the candle opens flat. From a close of 100
    // to open 101, high 110, low 99, close 108, t = 0.5 gives 100.5, 105, 99.5 and 104.
    const double base = previous.close;
    grown.open = between(base, last.open, t);
    grown.high = between(base, last.high, t);
    grown.low = between(base, last.low, t);
    grown.close = between(base, last.close, t);
    // Volume and amount grow from zero, not from the previous candle's figures.
    grown.vol = last.vol * t;
    if (last.amount)
        grown.amount = *last.amount * t;
    if (last.maValues) {
        std::vector<double> &values = *grown.maValues;
        for (size_t i = 0; i < values.size(); ++i) {
            const double value = (*last.maValues)[i];
            // Zero is taken as no average yet: it stays zero, and an average whose predecessor is
            // zero shows in full instead of sweeping up from the axis.
            if (value == 0)
                continue;
            const double before = previous.maValues && i < previous.maValues->size() ? (*previous.maValues)[i] : 0;
            values[i] = before == 0 ? value : between(before, value, t);
        }
    }
    for (std::optional<double> KLineEntity::*member :
         {&KLineEntity::bollUpper, &KLineEntity::bollMiddle, &KLineEntity::bollLower, &KLineEntity::volumeMa5,
          &KLineEntity::volumeMa10, &KLineEntity::kdjK, &KLineEntity::kdjD, &KLineEntity::kdjJ, &KLineEntity::rsi,
          &KLineEntity::williamsR, &KLineEntity::cci, &KLineEntity::macdLine, &KLineEntity::macdSignal,
          &KLineEntity::macdHistogram})
        grown.*member = study(previous.*member, last.*member, t);
    return grown;
}

KLineList quantReplayCandleFrame(std::span<const std::shared_ptr<KLineEntity>> candles, double t)
{
    KLineList frame(candles.begin(), candles.end());
    if (t >= 1 || frame.size() < 2)
        return frame;
    const KLineEntity &last = *frame.back();
    const KLineEntity &previous = *frame[frame.size() - 2];
    // The newest candle is replaced, not written to, because the caller's list shares the same
    // entity.
    frame.back() = std::make_shared<KLineEntity>(quantReplayGrowingCandle(previous, last, t));
    return frame;
}

QuantReplayCandleRevealState::Change QuantReplayCandleRevealState::update(int advanceCount, int revision,
                                                                          int candleCount, bool animate)
{
    Change change = Change::carryOn;
    if (!seen_) {
        change = Change::jump;
    } else if (advanceCount != advanceCount_ && candleCount == candleCount_ + 1 && animate) {
        change = Change::animate;
    } else if (revision != revision_ || candleCount != candleCount_ || !animate) {
        change = Change::jump;
    }
    seen_ = true;
    advanceCount_ = advanceCount;
    revision_ = revision;
    candleCount_ = candleCount;
    return change;
}

bool QuantReplayFillRevealState::update(const Inputs &inputs, bool animate)
{
    // Stored before any return, so even the first update is what the next one is compared with.
    // Fills present in that first update are not revealed.
    const Inputs before = std::exchange(last_, inputs);
    const bool first = !std::exchange(seen_, true);
    if (first)
        return false;
    // Fills may join with one new candle or within the same frame; a seek or a new revision ends
    // the reveal below.
    const bool advance = inputs.advanceCount != before.advanceCount && inputs.visibleCount == before.visibleCount + 1;
    const bool sameFrame = inputs.visibleCount == before.visibleCount && inputs.revision == before.revision;
    bool restart = false;
    if (animate && (advance || sameFrame)) {
        QStringList added;
        // The shown fills mostly stay as they were or grow at their end: no
        // fill went, and the new ones are the tail. Only another change
        // compares them as sets.
        const QStringList &now = inputs.fillIds;
        const QStringList &old = before.fillIds;
        // The size test must come before std::equal, which would otherwise read past the end of
        // the shorter list. From [a, b] to [a, b, c] the tail [c] is new.
        const bool kept = now.isSharedWith(old)
                          || (now.size() >= old.size() && std::equal(old.begin(), old.end(), now.begin()));
        if (kept) {
            added = now.mid(old.size());
        } else {
            const QSet<QString> shown(now.begin(), now.end());
            std::erase_if(starts_, [&shown](const auto &entry) { return !shown.contains(entry.first); });
            const QSet<QString> earlier(old.begin(), old.end());
            for (const QString &id : now)
                if (!earlier.contains(id))
                    added << id;
        }
        // A running ticker is not restarted, as that would set back the fills already growing.
        if (!added.isEmpty() && !ticking_) {
            elapsed_ = std::chrono::milliseconds(0);
            ticking_ = true;
            restart = true;
        }
        for (const QString &id : added) {
            std::erase_if(starts_, [&id](const auto &entry) { return entry.first == id; });
            // A fill that joins at 300 ms starts there and is done at 1100 ms.
            starts_.emplace_back(id, elapsed_);
        }
        // The oldest starts lie in front, so they go first and then show in full.
        while (int(starts_.size()) > limit)
            starts_.erase(starts_.begin());
        if (!starts_.empty())
            return restart;
    }
    // Reached when motion is off, the position or data changed otherwise, or no fill is left to
    // reveal.
    finish();
    return false;
}

bool QuantReplayFillRevealState::tick(std::chrono::milliseconds elapsed)
{
    elapsed_ = elapsed;
    std::erase_if(starts_, [elapsed](const auto &entry) { return elapsed - entry.second >= duration; });
    if (starts_.empty()) {
        finish();
        return false;
    }
    return true;
}

void QuantReplayFillRevealState::finish()
{
    ticking_ = false;
    starts_.clear();
    elapsed_ = std::chrono::milliseconds(0);
}

std::vector<std::pair<QString, double>> QuantReplayFillRevealState::progress() const
{
    std::vector<std::pair<QString, double>> made;
    made.reserve(starts_.size());
    // With a start of 300 ms and 700 ms elapsed, the progress is 400 / 800 = 0.5.
    for (const auto &[id, start] : starts_)
        made.emplace_back(id, std::clamp(double((elapsed_ - start).count()) / double(duration.count()), 0.0, 1.0));
    return made;
}

double QuantReplayFillRevealState::progressOf(const QString &id) const
{
    for (const auto &[entry, start] : starts_)
        if (entry == id)
            return std::clamp(double((elapsed_ - start).count()) / double(duration.count()), 0.0, 1.0);
    // An id without a start is not being revealed, so it is drawn in full.
    return 1;
}

} // namespace tavrin
