#pragma once

#include "quant_engine/arithmetic/series.h"

#include <QString>
#include <QStringView>

#include <array>
#include <deque>
#include <optional>
#include <vector>

namespace tavrin {

// The bars of one calculation, read from the JSON text of the bar list (an
// array of objects whose values are texts). Each bar must carry "time",
// "open", "high", "low", "close" and "volume"; other keys are ignored. The
// texts stay views into the request; a column of values is read the first
// time a study needs it, so a value no study uses is never looked at.
class BarTable {
public:
    enum Field { Time, Open, High, Low, Close, Volume, FieldCount };

    // Throws EngineFailure: "invalid_bars" at "bars" for text that is not a
    // JSON array, "invalid_type" at "bars.N" or "bars.N.key" for a bar that
    // is not an object or a value that is not a text, "missing_key" at
    // "bars.N.key" for an absent field. The text must outlive the table.
    explicit BarTable(QStringView text);
    // Bars already read (a strategy's frozen input): the five value columns
    // in field order from Open and the open times in milliseconds. Such a
    // table has no texts.
    BarTable(std::array<Series, 5> values, std::vector<qint64> timesMs);
    // The same over columns the caller keeps (each must outlive the table,
    // as must the times): a strategy's studies read the run's own series
    // without copying them.
    BarTable(const std::array<const Series *, 5> &values, const std::vector<qint64> &timesMs);

    qsizetype size() const noexcept { return size_; }
    QStringView text(qsizetype bar, Field field) const { return bars_[size_t(bar)][field]; }

    // The decimal values of one field; "invalid_value" at "bars.N.key"
    // when a text is not a decimal.
    const Series &column(Field field);
    // A price source: "open", "high", "low", "close", "hl2", "hlc3" or
    // "ohlc4" (averages truncated at the working scale).
    const Series &source(const QString &name);
    // The "time" of every bar as an integer (milliseconds since the epoch,
    // at most 8.64e15 either way); "invalid_value" at "bars.N.time"
    // otherwise.
    const std::vector<qint64> &times();

    static QString fieldName(Field field);

private:
    using Bar = std::array<QStringView, FieldCount>;
    std::vector<Bar> bars_;
    qsizetype size_ = 0;
    std::deque<QString> decoded_; // texts that held escapes
    std::array<std::optional<Series>, FieldCount> columns_;
    std::array<const Series *, FieldCount> borrowed_{};
    const std::vector<qint64> *borrowedTimes_ = nullptr;
    std::deque<std::pair<QString, Series>> sources_; // stable addresses
    std::optional<std::vector<qint64>> times_;
};

} // namespace tavrin
