// A long series column written in parts side by side is the text written
// in one piece: no value lost, doubled or unseparated where parts meet.

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/arithmetic/series.h"
#include "quant_engine/strategy/report_columns.h"

#include "app/utils/json/json_parser.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Prices with gaps (null), a negative value and values wider than 128
// bits, some of them where parts of a few threads meet.
Series columnValues(qsizetype size)
{
    Series series(size);
    mpz_class value;
    for (qsizetype i = 0; i < size; ++i) {
        if (i % 997 == 3)
            continue;
        const QString text = i % 5003 == 0 || i == size / 2 || i == size / 3
                                 ? u"123456789012345678901234567."_s + QString::number(i)
                                 : (i % 7 == 0 ? u"-"_s : QString()) + QString::number(100 + i % 89) + u".25"_s;
        EXPECT_TRUE(FixedDecimal::parse(text, value)) << text.toStdString();
        series.set(i, value);
    }
    return series;
}

TEST(ReportColumns, ALongSeriesColumnWrittenInPartsIsTheColumnWrittenAtOnce)
{
    const Series series = columnValues(40000);
    const struct {
        qsizetype first;
        qsizetype count;
    } ranges[] = {{0, 40000}, {75, 39925}, {3, 16385}, {0, 8191}, {40000, 0}};
    for (const auto &range : ranges) {
        QByteArray whole("x");
        appendSeriesColumn(whole, series, range.first, range.count);
        const JsonArray values = Json::parse(whole.mid(1)).asArray();
        ASSERT_EQ(values.size(), range.count);
        if (range.count > 0) {
            EXPECT_EQ(values.at(0).isNull(), !series.has(range.first));
            EXPECT_EQ(values.at(range.count - 1).isNull(), !series.has(range.first + range.count - 1));
        }
        for (const int parts : {2, 3, 4, 7}) {
            SCOPED_TRACE(std::to_string(range.first) + " + " + std::to_string(range.count) + " in "
                         + std::to_string(parts));
            QByteArray inParts("x");
            appendSeriesColumn(inParts, series, range.first, range.count, parts);
            EXPECT_EQ(inParts, whole);
        }
    }
}

} // namespace
} // namespace tavrin
