/*
 * Checks the texts of the result summary: the metric cards with their sign and tooltip, the width
 * of a card, the account items, and the lines that describe the replay. The card order is fixed,
 * and the tests find a card by its position. A sign follows the percentage as displayed, so a
 * value shown as zero is neutral. Missing metrics become dashes and not missing cards.
 */
#include "app/quant/ziv/results/controllers/result_summary_model.h"
#include "app/quant/ziv/results/controllers/result_report_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::jsonObject;

TEST(ResultSummaryModelTest, CardsInOrderWithSignsAndTooltips)
{
    const std::vector<ResultMetricCard> cards = resultMetricCards(jsonObject(
        R"({"total_return": "-0.05", "net_profit": "1234.565", "max_drawdown_ratio": "0.1",
            "final_equity": "9500", "initial_equity": "10000.00"})"));
    // The tables below have six entries and are indexed by the card's position, so another count
    // must stop the test here.
    ASSERT_EQ(cards.size(), 6u);
    const char16_t *labels[] = {u"总收益率", u"净收益", u"最大回撤", u"期末权益", u"初始权益", u"交易费用"};
    const char16_t *texts[] = {u"-5.00%", u"1,234.57", u"10.00%", u"9,500.00", u"10,000.00", u"—"};
    // The ratio 0.1 is positive, yet a drawdown is a loss and gets the negative sign. The two
    // equities stay neutral whatever their value.
    const ResultSign signs[] = {ResultSign::negative, ResultSign::positive, ResultSign::negative,
                                ResultSign::neutral,  ResultSign::neutral,  ResultSign::neutral};
    // For money the tooltip gives the source text, so 1234.565 can still be read where the card
    // shows 1,234.57. For percentages it repeats the card.
    const char16_t *tips[] = {u"-5.00%", u"1234.565", u"10.00%", u"9500", u"10000.00", u"—"};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i].label, QString::fromUtf16(labels[i]));
        EXPECT_EQ(cards[i].text, QString::fromUtf16(texts[i]));
        EXPECT_EQ(cards[i].sign, signs[i]) << i;
        EXPECT_EQ(cards[i].tooltip, QString::fromUtf16(tips[i]));
    }
    // A return of 0 and an absent one are both neutral; so is a missing drawdown.
    EXPECT_EQ(resultMetricCards(jsonObject(R"({"total_return": 0})")).at(0).sign, ResultSign::neutral);
    const std::vector<ResultMetricCard> empty = resultMetricCards({});
    for (const ResultMetricCard &card : empty) {
        EXPECT_EQ(card.text, u"—"_s);
        EXPECT_EQ(card.sign, ResultSign::neutral);
    }
}

TEST(ResultSummaryModelTest, APercentageThatReadsAsZeroIsNeitherGainNorLoss)
{
    struct Case {
        const char *metrics;
        std::size_t card;
        const char16_t *text;
        ResultSign sign;
    };
    // The sign changes where the second decimal of the percentage does: 0.00004 is 0.004%, reads
    // as 0.00% and is neutral, while 0.0001 reads as 0.01% and has a sign. The text -0.00% keeps
    // its minus and is neutral all the same.
    const Case cases[] = {
        {R"({"max_drawdown_ratio": "0.00004"})", 2, u"0.00%", ResultSign::neutral},
        {R"({"max_drawdown_ratio": "0"})", 2, u"0.00%", ResultSign::neutral},
        {R"({"max_drawdown_ratio": "0.0001"})", 2, u"0.01%", ResultSign::negative},
        {R"({"total_return": "0.00001"})", 0, u"0.00%", ResultSign::neutral},
        {R"({"total_return": "-0.00001"})", 0, u"-0.00%", ResultSign::neutral},
        {R"({"total_return": "0.0001"})", 0, u"0.01%", ResultSign::positive},
        {R"({"total_return": "-0.0001"})", 0, u"-0.01%", ResultSign::negative},
    };
    for (const Case &c : cases) {
        const ResultMetricCard card = resultMetricCards(jsonObject(c.metrics)).at(c.card);
        EXPECT_EQ(card.text, QString::fromUtf16(c.text)) << c.metrics;
        EXPECT_EQ(card.sign, c.sign) << c.metrics;
    }
}

TEST(ResultSummaryModelTest, CardLayoutByWidth)
{
    struct Case {
        double width;
        int perRow;
        double card;
    };
    // The gap between cards is 7: a width of 320 holds two of (320 - 7) / 2 = 156.5, and 1000
    // holds three with two gaps, 14 in all. One card takes the whole width. Zero and negative
    // widths still give one card per row, of width 0, so perRow can be used as a divisor.
    const Case cases[] = {{320, 2, 156.5}, {100, 1, 100}, {1000, 3, (1000.0 - 14) / 3}, {0, 1, 0}, {-20, 1, 0}, {449, 2, 221}};
    for (const Case &c : cases) {
        const ResultCardLayout layout = ResultCardLayout::forWidth(c.width);
        EXPECT_EQ(layout.perRow, c.perRow) << c.width;
        EXPECT_DOUBLE_EQ(layout.width, c.card) << c.width;
    }
}

TEST(ResultSummaryModelTest, AccountItemsAndReplayLines)
{
    // Joins each pair to one text, so a single comparison checks labels, values and order.
    const auto labelsAndValues = [](const ResultLabelledTexts &items) {
        QStringList out;
        for (const auto &[label, value] : items)
            out.append(label + u'=' + value);
        return out;
    };
    EXPECT_EQ(labelsAndValues(resultAccountItems(jsonObject(R"({"cash": "10", "available_cash": "9", "quantity": "1.2500", "fees": "0.1"})"))),
              (QStringList{u"现金=10"_s, u"可用现金=9"_s, u"持仓数量=1.25"_s, u"已付费用=0.1"_s}));
    // An empty cash_hub counts as none, so the plain account items are still shown.
    EXPECT_EQ(labelsAndValues(resultAccountItems(jsonObject(R"({"quantity": "2.000", "cash_hub": {}})"))),
              (QStringList{u"现金=—"_s, u"可用现金=—"_s, u"持仓数量=2"_s, u"已付费用=—"_s}));
    // A filled hub changes the list: the cash is its 5 and not the account's 1, the total equity
    // is added in front, and the reserved cash takes the place of quantity and fees.
    EXPECT_EQ(labelsAndValues(resultAccountItems(jsonObject(
                  R"({"equity": "11", "cash": "1", "cash_hub": {"cash": "5", "available_cash": "4", "reserved_cash": "1"}})"))),
              (QStringList{u"总权益=11"_s, u"现金=5"_s, u"可用现金=4"_s, u"预留现金=1"_s}));

    const ZivResultReport one = test::resultReport("{}", "{}", "completed",
                                                   R"([{"timestamp_ns": "1709285400000000000", "phase": "decision_close"}])");
    // Index 5 is past the only frame and is held to the last one, index 0, which is shown counting
    // from one as 1/1.
    EXPECT_EQ(resultFrameLine(one, 5, u"帧"_s), u"帧 1/1 · 2024-03-01 09:30:00 UTC · decision_close"_s);
    EXPECT_EQ(resultFrameCursor(one, 5), 0);
    // A replay without frames has no frame line rather than a range failure.
    EXPECT_EQ(resultFrameLine(test::resultReport("{}"), 0, u"帧"_s), QString());
    // The label depends on two things: a report without an optimization is the current run, and
    // one with it is the training winner when completed but a partial run when cancelled. An empty
    // optimization object is enough to count.
    EXPECT_EQ(resultReplayLabel(test::resultReport("{}")), u"当前运行"_s);
    EXPECT_EQ(resultReplayLabel(test::resultReport(R"({"optimization": {}})")), u"训练优胜"_s);
    EXPECT_EQ(resultReplayLabel(test::resultReport(R"({"optimization": {}})", "{}", "cancelled")), u"部分运行"_s);
}

} // namespace
} // namespace tavrin
