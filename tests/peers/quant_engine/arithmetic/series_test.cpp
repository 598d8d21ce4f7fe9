#include "quant_engine/arithmetic/series.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The value at index i: absent, wider than 128 bits, or small.
QByteArray expectedText(qsizetype i)
{
    if (i % 7 == 3)
        return "null";
    if (i % 11 == 5)
        return '"' + QByteArray::number(i) + QByteArray(24, '0') + '"';
    return '"' + QByteArray::number(i) + '"';
}

void append(Series &series, TrailingValues<qint64> &times, qsizetype i)
{
    series.resize(i + 1);
    times.push_back(i * 1000);
    if (i % 7 == 3)
        return;
    mpz_class value(QByteArray::number(i).constData());
    if (i % 11 == 5)
        value *= mpz_class("1000000000000000000000000");
    series.set(i, value * FixedDecimal::one());
}

void expectHeld(const Series &series, const TrailingValues<qint64> &times, qsizetype first)
{
    ASSERT_EQ(series.first(), first);
    ASSERT_EQ(times.first(), first);
    ASSERT_EQ(series.size(), times.size());
    for (qsizetype i = first; i < series.size(); ++i) {
        char buffer[96];
        ASSERT_EQ(QByteArray(buffer, series.writeJson(buffer, i) - buffer), expectedText(i)) << i;
        ASSERT_EQ(times[size_t(i)], i * 1000) << i;
    }
}

// A live session's series keep the newest few values of a run far longer
// than their storage moves: indices keep their meaning across every move,
// wide values included, and the end still shrinks (a refused batch) and
// grows again.
TEST(Series, LettingTheOldestValuesGoKeepsTheIndicesAndValuesOfTheRest)
{
    constexpr qsizetype kKept = 300;
    Series series;
    TrailingValues<qint64> times;
    for (qsizetype i = 0; i < 6000; ++i) {
        append(series, times, i);
        series.forget(series.size() - kKept);
        times.forget(times.size() - kKept);
        if (i % 997 == 0 || i == 5999)
            expectHeld(series, times, std::max<qsizetype>(0, i + 1 - kKept));
    }
    // Forgetting less than is already gone changes nothing.
    series.forget(10);
    times.forget(10);
    expectHeld(series, times, 6000 - kKept);

    series.shrink(5950);
    times.resize(5950);
    for (qsizetype i = 5950; i < 6100; ++i)
        append(series, times, i);
    expectHeld(series, times, 6000 - kKept);
}

} // namespace
} // namespace tavrin
