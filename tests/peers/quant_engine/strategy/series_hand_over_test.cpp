// A series column written on another thread while its rows are recorded is
// the column written at once afterwards, whatever the rows' count against
// the hand-over's step; a value wider than 128 bits, a row out of order or
// no hand-over at all leave the writer empty-handed, and the column is
// then written whole.

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/arithmetic/series.h"
#include "quant_engine/strategy/report_columns.h"
#include "quant_engine/strategy/series_hand_over.h"

#include <QString>

#include <gtest/gtest.h>

#include <future>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

mpz_class handOverValue(const QString &text)
{
    mpz_class value;
    EXPECT_TRUE(FixedDecimal::parse(text, value)) << text.toStdString();
    return value;
}

TEST(SeriesHandOver, TheColumnWrittenWhileRowsAreRecordedIsTheColumnWrittenAfterwards)
{
    constexpr qint64 step = SeriesHandOver::kStep;
    const QString wide = u"123456789012345678901234567890123.5"_s;
    const struct {
        const char *name;
        qint64 rows;
        qint64 wideRow; // -1: none
        qint64 skippedRow; // a row recorded out of order; -1: none
        bool handedOver;
    } cases[] = {
        {"no rows", 0, -1, -1, true},
        {"one row", 1, -1, -1, true},
        {"a row short of a step", step - 1, -1, -1, true},
        {"one step", step, -1, -1, true},
        {"a row past a step", step + 1, -1, -1, true},
        {"three steps and a few", 3 * step + 5, -1, -1, true},
        {"a wide value in the first step", 2 * step, 7, -1, false},
        {"a wide value in the last row", step + 3, step + 2, -1, false},
        {"a row out of order", step + 3, -1, 10, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Series series(c.rows);
        SeriesHandOver handOver(series);
        std::future<SeriesHandOver::Text> written =
            std::async(std::launch::async, [&handOver] { return handOver.write(); });
        for (qint64 row = 0; row < c.rows; ++row) {
            series.set(row, handOverValue(row == c.wideRow ? wide
                                                           : (row % 3 == 0 ? u"-"_s : QString()) + QString::number(row)
                                                                 + u".125"_s));
            if (row != c.skippedRow)
                handOver.recorded(row);
        }
        handOver.end();
        handOver.end(); // a second end changes nothing
        const SeriesHandOver::Text text = written.get();
        QByteArray whole;
        appendSeriesColumn(whole, series, 0, c.rows);
        if (c.handedOver) {
            EXPECT_EQ(text.rows, c.rows);
            EXPECT_EQ("[" + text.values + "]", whole);
        } else {
            EXPECT_EQ(text.rows, -1);
        }
    }
}

} // namespace
} // namespace tavrin
