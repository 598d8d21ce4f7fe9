/*
 * Stores the session's bars as parallel columns and derives averaged price sources from them on
 * demand. set() writes a bar and marks the derived values from that bar on as stale; source() then
 * recomputes just the stale tail before handing out the series. The bar count is that of times_,
 * which grows together with the columns and texts.
 */
#include "quant_engine/studies/running_bars.h"

#include <QStringList>

namespace tavrin {

void RunningBars::set(qsizetype index, const std::array<mpz_class, 5> &values, qint64 timeMs, QString timeText)
{
    Q_ASSERT(index >= 0 && index <= size());
    // An index equal to the size appends to every container, so they stay equally long; a smaller
    // one overwrites in place.
    if (index == size()) {
        for (Series &column : columns_)
            column.resize(index + 1);
        times_.push_back(timeMs);
        timeTexts_.push_back(std::move(timeText));
    } else {
        times_[size_t(index)] = timeMs;
        timeTexts_[size_t(index)] = std::move(timeText);
    }
    for (size_t field = 0; field < columns_.size(); ++field)
        columns_[field].set(index, values[field]);
    // With 10 current values, replacing bar 9 lowers valid to 9, so the next source() call redoes
    // that bar alone. Appending bar 10 leaves valid at 10.
    for (Derived &derived : derived_)
        derived.valid = std::min(derived.valid, index);
}

const Series &RunningBars::source(const QString &name)
{
    static const QStringList plain = {QStringLiteral("open"), QStringLiteral("high"), QStringLiteral("low"),
                                      QStringLiteral("close")};
    const qsizetype index = plain.indexOf(name);
    if (index >= 0)
        return columns_[size_t(index)];
    Derived *derived = nullptr;
    for (Derived &candidate : derived_) {
        if (candidate.name == name)
            derived = &candidate;
    }
    // Appending to a deque does not move its other elements, so references returned earlier for
    // other sources still hold.
    if (!derived)
        derived = &derived_.emplace_back(Derived{name, Series(), 0});
    if (derived->valid == size())
        return derived->values;
    std::vector<const Series *> parts;
    // A name other than "hl2" and "hlc3" gets the four-price average, cached under the name asked
    // for.
    if (name == u"hl2")
        parts = {&column(BarTable::High), &column(BarTable::Low)};
    else if (name == u"hlc3")
        parts = {&column(BarTable::High), &column(BarTable::Low), &column(BarTable::Close)};
    else
        parts = {&column(BarTable::Open), &column(BarTable::High), &column(BarTable::Low), &column(BarTable::Close)};
    // The same truncated average as the bar table's.
    derived->values.resize(size());
    mpz_class sum;
    mpz_class part;
    for (qsizetype i = derived->valid; i < size(); ++i) {
        sum = 0;
        for (const Series *series : parts) {
            series->get(i, part);
            sum += part;
        }
        mpz_tdiv_q_ui(sum.get_mpz_t(), sum.get_mpz_t(), parts.size());
        derived->values.set(i, sum);
    }
    derived->valid = size();
    return derived->values;
}

BarTable RunningBars::table() const
{
    // The columns go in by address, in field order from Open.
    return BarTable({&columns_[0], &columns_[1], &columns_[2], &columns_[3], &columns_[4]}, times_.all());
}

void RunningBars::forget(qsizetype index)
{
    for (Series &column : columns_)
        column.forget(index);
    for (Derived &derived : derived_)
        derived.values.forget(std::min(index, derived.valid));
    times_.forget(index);
    timeTexts_.forget(index);
}

} // namespace tavrin
