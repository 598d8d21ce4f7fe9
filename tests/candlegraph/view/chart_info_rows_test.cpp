/*
 * Checks the candle details panel: the text, label and colour of each row, and the rectangle the
 * panel takes. Rows come in a fixed order that the tests address by index, with the amount as an
 * optional eighth row. Labels are matched to rows by that same index, so reordering the rows means
 * reordering the labels too.
 */
#include "candlegraph/view/chart_info_rows.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

ChartColors distinctColors()
{
    // The three colours differ from one another, so a row that takes the wrong one cannot pass by
    // chance.
    ChartColors colors;
    colors.infoWindowNormalColor = 0xff000001;
    colors.infoWindowUpColor = 0xff000002;
    colors.infoWindowDownColor = 0xff000003;
    return colors;
}

QStringList valuesOf(const std::vector<ChartInfoRows::Row> &rows)
{
    QStringList values;
    for (const auto &row : rows)
        values.push_back(row.value);
    return values;
}

TEST(ChartInfoRowsTest, RowsOfACandle)
{
    const ChartColors colors = distinctColors();
    const quint32 normal = colors.infoWindowNormalColor;
    const quint32 up = colors.infoWindowUpColor;
    const quint32 down = colors.infoWindowDownColor;
    // Built in local time at mid-morning, so the expected date is the local calendar day in
    // whatever zone the test runs.
    const qint64 time = QDateTime(QDate(2024, 5, 7), QTime(9, 30)).toMSecsSinceEpoch();
    struct Case {
        const char *label;
        KLineEntity candle;
        int fixedLength;
        QStringList values;
        quint32 changeColor;
        quint32 percentColor;
    };
    // Change is close minus open, and the percentage is taken of the open: 6 - 8 = -2, and -2 / 8
    // = -25%. An amount loses its fraction toward zero, so -7.8 shows as -7, and fixedLength does
    // not apply to it.
    const Case cases[] = {
        {"a rising candle without amount has seven rows", KLineEntity::fromCustom(time, 10, 12.5, 9.75, 11, 5), 2,
         {u"2024-05-07"_s, u"10.00"_s, u"12.50"_s, u"9.75"_s, u"11.00"_s, u"+1.00"_s, u"+10.00%"_s}, up, up},
        {"a falling one with an amount has eight, the amount cut to whole units",
         KLineEntity::fromCustom(time, 8, 8, 5, 6, 5, 12345.99), 3,
         {u"2024-05-07"_s, u"8.000"_s, u"8.000"_s, u"5.000"_s, u"6.000"_s, u"-2.000"_s, u"-25.00%"_s, u"12345"_s},
         down, down},
        {"an unchanged one has no sign", KLineEntity::fromCustom(time, 4, 4, 4, 4, 1), 2,
         {u"2024-05-07"_s, u"4.00"_s, u"4.00"_s, u"4.00"_s, u"4.00"_s, u"0.00"_s, u"0.00%"_s}, normal, normal},
        {"an open of 0 gives no infinite percentage", KLineEntity::fromCustom(time, 0, 3, 0, 3, 1), 2,
         {u"2024-05-07"_s, u"0.00"_s, u"3.00"_s, u"0.00"_s, u"3.00"_s, u"+3.00"_s, u"0.00%"_s}, up, normal},
        {"a negative amount keeps its sign", KLineEntity::fromCustom(time, 1, 1, 1, 1, 1, -7.8), 0,
         {u"2024-05-07"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"0"_s, u"0.00%"_s, u"-7"_s}, normal, normal},
    };
    const ChartTranslations labels = ChartTranslationsMap::chartViewDefault().at(u"zh_CN"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const auto rows = ChartInfoRows::rows(c.candle, c.fixedLength, labels, colors);
        EXPECT_EQ(valuesOf(rows), c.values);
        ASSERT_GE(rows.size(), 7u);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].label, labels.byIndex(static_cast<int>(i)));
        EXPECT_EQ(rows[5].valueColor, c.changeColor);
        // Checked apart from the change colour because the two can differ: with an open of 0 and a
        // close of 3 the change is up, but the percentage shows 0.00% in the normal colour.
        EXPECT_EQ(rows[6].valueColor, c.percentColor);
        EXPECT_EQ(rows[1].valueColor, normal) << "prices are never signed";
    }
}

TEST(ChartInfoRowsTest, TheEnglishLabelsStandInForAMissingLocale)
{
    // The map is empty, so a German locale finds no entry and the English texts are used.
    const ChartTranslations english = ChartTranslationsMap::of({}, AppLocale(u"de"_s, u"DE"_s));
    // The amount of 2 is given so that the eighth row exists and its label is compared too.
    const auto rows = ChartInfoRows::rows(KLineEntity::fromCustom(0, 1, 1, 1, 1, 1, 2), 2, english, {});
    QStringList labels;
    for (const auto &row : rows)
        labels.push_back(row.label);
    EXPECT_EQ(labels, (QStringList{u"Date"_s, u"Open"_s, u"High"_s, u"Low"_s, u"Close"_s, u"Change"_s,
                                   u"Change%"_s, u"Amount"_s}));
}

// The height is 14 per row plus 8, so seven rows take 106 and eight take 120. The left edge is 4
// for a selection on the right, else 900 - 300 - 4 = 596.
TEST(ChartInfoRowsTest, ThePanelSitsInTheHalfAwayFromTheSelection)
{
    // A selection on the right puts the panel at the left edge.
    EXPECT_EQ(ChartInfoRows::placement(900, true, 7), QRectF(4, 25, 300, 7 * 14 + 8));
    // One on the left keeps it 4 from the right edge.
    EXPECT_EQ(ChartInfoRows::placement(900, false, 8), QRectF(596, 25, 300, 8 * 14 + 8));
}

} // namespace
} // namespace tavrin
