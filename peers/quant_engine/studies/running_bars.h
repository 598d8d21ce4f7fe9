#pragma once

#include "quant_engine/arithmetic/bar_table.h"
#include "quant_engine/arithmetic/trailing_values.h"

#include <QString>

#include <array>
#include <deque>
#include <vector>

namespace tavrin {

// The bars of a chart session: the five value columns, the open times and
// their texts, growing at the end while the newest bar may still change.
// The averaged sources (hl2, hlc3, ohlc4) are kept beside them and brought
// up to date when asked for.
class RunningBars {
public:
    qsizetype size() const noexcept { return times_.size(); }

    // Sets the bar at index, at most size(): the bar there is replaced, or
    // one is added at the end. values are in field order from Open.
    void set(qsizetype index, const std::array<mpz_class, 5> &values, qint64 timeMs, QString timeText);

    const Series &column(BarTable::Field field) const { return columns_[size_t(field - BarTable::Open)]; }
    // A price source by name, as BarTable::source gives it.
    const Series &source(const QString &name);
    const TrailingValues<qint64> &times() const noexcept { return times_; }
    const QString &timeText(qsizetype index) const { return timeTexts_[size_t(index)]; }

    // A table over these columns, for computations without a running form
    // (only while no bar was let go).
    BarTable table() const;
    // Lets the bars before index go, with their derived sources.
    void forget(qsizetype index);

private:
    struct Derived {
        QString name;
        Series values;
        qsizetype valid = 0; // leading bars whose value is current
    };
    std::array<Series, 5> columns_;
    TrailingValues<qint64> times_;
    TrailingValues<QString> timeTexts_;
    std::deque<Derived> derived_; // stable addresses
};

} // namespace tavrin
