#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QString>

#include <array>
#include <bit>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// The bar records a candle list sends to the study calculator, and how two
// sets of them compare. A record maps "time", "open", "high", "low",
// "close" and "volume" (in this order) and then the candle's extras to
// texts; an extras key equal to one of the six replaces that value in its
// place.
class ChartStudyBars {
public:
    ChartStudyBars() = delete;

    // One record per candle, in candle order. Every value but the one under
    // "time" is normalised with studyDecimal.
    static JsonArray bars(const KLineList &candles);
    // The record of one candle.
    static JsonObject record(const KLineEntity &candle);

    // A bar value as the engine reads it best: plain decimals with at most
    // 12 fraction digits stay as they are; other texts that read as finite
    // doubles of magnitude up to 1e18 are written with 12 fraction digits
    // (rounded half away from zero) and their trailing zeros dropped
    // ("1e-7" -> "0.0000001"); everything else is kept unchanged.
    static QString studyDecimal(const QString &text);
    // Whether a figure's text is what a candle without that text (no such
    // extra) is sent for the double the text reads as: its shortest text,
    // so that keeping the text changes nothing. False for any text it
    // cannot tell, which only keeps the text.
    static bool sendsAsWritten(QStringView text);

    // How many leading records of both lists hold equal texts under the
    // six market keys (other keys are not compared).
    static qsizetype unchangedPrefix(const JsonArray &previous, const JsonArray &next);
    // How many leading records of both lists stand for the same bars (equal
    // texts under "time"), whatever their prices and volumes say now.
    static qsizetype sameBarsPrefix(const JsonArray &previous, const JsonArray &next);
};

// The bar records of one candle list, kept from request to request so that
// a live candle costs its own record, not the whole list's: each update
// compares the candles' market numbers with those the records were made
// from and rebuilds, in place, only the records of the candles that
// changed. Every update that changes a record gives a new revision (never
// used by another cache), and a short log of the changes tells how many
// leading records stayed as they were since an earlier revision. A cache
// may be brought up on a worker and then handed to its list's study job
// (DataUtil::adoptBarRecords); one thread at a time.
class ChartStudyBarCache {
public:
    // Revisions an earlier state can be compared with.
    static constexpr std::size_t logLength = 64;

    // Brings the records up to the candles; true when a record changed.
    // The caller may vouch that the first `unchangedBefore` candles hold
    // the numbers they held at the last update: they are not looked at
    // (a list of many candles whose owner knows where it changed).
    bool update(const KLineList &candles, qsizetype unchangedBefore = 0);
    // The same, for candles whose first `sharedCount` may be those another
    // cache holds records of (a list that continues another's prefix): a
    // record that cache made from the same numbers is taken from it rather
    // than made again.
    bool update(const KLineList &candles, qsizetype unchangedBefore, const ChartStudyBarCache &shared,
                qsizetype sharedCount);

    const JsonArray &records() const noexcept { return records_; }
    qsizetype size() const noexcept { return records_.size(); }
    // 0 until the first record is made.
    quint64 revision() const noexcept { return revision_; }

    // How many leading records hold the same texts under the six market
    // keys now as at the given revision of this cache (as
    // ChartStudyBars::unchangedPrefix of each step in between, at their
    // least: a record changed and changed back counts as changed), or
    // nothing when that revision is not this cache's or has left the log.
    std::optional<qsizetype> unchangedSince(quint64 revision) const;
    // The same for the "time" texts only (ChartStudyBars::sameBarsPrefix).
    std::optional<qsizetype> sameBarsSince(quint64 revision) const;

private:
    // What a record was made from; equal sources make equal records.
    struct Source {
        qint64 time = 0;
        std::array<quint64, 5> numbers{}; // open, high, low, close, vol as bits
        std::shared_ptr<const KLineEntity::BarColumns> extras;
        // Whether the candle still holds these numbers (compared in place:
        // this runs over every candle of every request).
        bool holds(const KLineEntity &candle) const noexcept
        {
            return time == candle.time && numbers[0] == std::bit_cast<quint64>(candle.open)
                   && numbers[1] == std::bit_cast<quint64>(candle.high)
                   && numbers[2] == std::bit_cast<quint64>(candle.low)
                   && numbers[3] == std::bit_cast<quint64>(candle.close)
                   && numbers[4] == std::bit_cast<quint64>(candle.vol) && extras == candle.extras;
        }
    };
    struct Change {
        quint64 before = 0;
        quint64 after = 0;
        qsizetype market = 0; // leading records whose market texts stayed
        qsizetype times = 0;  // leading records whose times stayed
    };
    static Source sourceOf(const KLineEntity &candle);
    bool update(const KLineList &candles, qsizetype unchangedBefore, const ChartStudyBarCache *shared,
                qsizetype sharedCount);
    // Whether `shared` holds the record of candle i as the candle stands.
    static bool sharesRecord(const ChartStudyBarCache *shared, qsizetype sharedCount, const KLineList &candles,
                             qsizetype i);
    std::optional<qsizetype> sinceRevision(quint64 revision, qsizetype Change::*field) const;

    JsonArray records_;
    std::vector<Source> sources_;
    std::deque<Change> log_;
    quint64 revision_ = 0;
};

} // namespace tavrin
