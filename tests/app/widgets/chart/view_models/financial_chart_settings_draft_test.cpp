/*
 * Checks a working copy of chart settings that is edited step by step and then turned into a new
 * settings value. A draft is built from the incoming settings, takes pane, period, main state and
 * flag changes through its setters, and result() combines them with the incoming value without
 * altering it. Pane edits hold to a limit of two, whereas period texts are taken as typed and
 * their problems are reported on the side.
 */
#include "app/widgets/chart/view_models/financial_chart_settings_draft.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

using Sub = FinancialSubIndicator;
using Panes = QList<Sub>;

FinancialChartSettings settingsWith(Panes panes, MainState main = MainState::NONE, QList<int> periods = {7, 25, 99},
                                    QList<bool> visible = {true, true, true})
{
    FinancialChartSettings::Options options;
    options.indicators = std::move(panes);
    options.maPeriods = std::move(periods);
    options.maVisibleList = std::move(visible);
    options.parameters = FinancialIndicatorParameters::create();
    return FinancialChartSettings(main, std::move(options));
}

TEST(FinancialChartSettingsDraft, TwoChosenPanesLeaveOnlyTheirOwnBoxesTickable)
{
    FinancialChartSettingsDraft draft(settingsWith({Sub::volume, Sub::macd}));
    // With two panes chosen only those two can be ticked, so that one can be taken off; the rest
    // open up again once a place is free.
    for (const Sub sub : financialSubIndicators())
        EXPECT_EQ(draft.tickable(sub), sub == Sub::volume || sub == Sub::macd) << toString(sub).toStdString();
    draft.setTicked(Sub::rsi, true);
    EXPECT_EQ(draft.panes(), (Panes{Sub::volume, Sub::macd})) << "a third pane does not fit";

    draft.setTicked(Sub::macd, false);
    for (const Sub sub : financialSubIndicators())
        EXPECT_TRUE(draft.tickable(sub)) << toString(sub).toStdString();
    draft.setTicked(Sub::cci, true);
    EXPECT_EQ(draft.panes(), (Panes{Sub::volume, Sub::cci})) << "added at the end";
    // The picker shows the pane other than volume, and NONE once there is none.
    EXPECT_EQ(draft.pickerSelection(), SecondaryState::CCI);
    draft.clearPanes();
    EXPECT_EQ(draft.pickerSelection(), SecondaryState::NONE);
}

TEST(FinancialChartSettingsDraft, ThePickersChoicePutsItsPaneInPlace)
{
    // A choice takes the place of the pane beside volume: volume and macd with RSI become volume
    // and rsi. With a place free it is added at the end, and one already shown changes nothing.
    // NONE removes everything but volume, even two panes at once. ATR, ADX and PRO1 have no pane
    // to put in place and leave the draft alone.
    const struct {
        Panes start;
        SecondaryState chosen;
        Panes expected;
    } cases[] = {
        {{Sub::volume, Sub::macd}, SecondaryState::RSI, {Sub::volume, Sub::rsi}},
        {{Sub::volume, Sub::rsi}, SecondaryState::NONE, {Sub::volume}},
        {{Sub::macd, Sub::kdj}, SecondaryState::NONE, {}},
        {{Sub::volume, Sub::macd}, SecondaryState::ATR, {Sub::volume, Sub::macd}},
        {{Sub::macd}, SecondaryState::ADX, {Sub::macd}},
        {{Sub::rsi}, SecondaryState::PRO1, {Sub::rsi}},
        {{Sub::macd, Sub::rsi}, SecondaryState::RSI, {Sub::macd, Sub::rsi}},
        {{Sub::macd}, SecondaryState::WR, {Sub::macd, Sub::wr}},
        {{}, SecondaryState::KDJ, {Sub::kdj}},
    };
    for (const auto &c : cases) {
        FinancialChartSettingsDraft draft(settingsWith(c.start));
        draft.choose(c.chosen);
        EXPECT_EQ(draft.panes(), c.expected) << secondaryStateName(c.chosen).toStdString();
    }
}

TEST(FinancialChartSettingsDraft, PeriodFieldsAreCheckedOneByOneThenForRepeats)
{
    const QString range = QStringLiteral("1–200");
    const QString repeated = QStringLiteral("周期不能重复");
    const std::optional<QString> ok;
    // Each text is checked against the range first; one that is no whole number counts as 0 and
    // fails there. A repeat anywhere among the three values is then reported on each field still
    // in range: 7, 7, 99 marks the 99 as well. Spaces around a number are ignored.
    const struct {
        QStringList texts;
        QList<int> values;
        QList<std::optional<QString>> messages;
    } cases[] = {
        {{u"7"_s, u"25"_s, u"99"_s}, {7, 25, 99}, {ok, ok, ok}},
        {{u"7"_s, u"7"_s, u"99"_s}, {7, 7, 99}, {repeated, repeated, repeated}},
        {{u"0"_s, u"25"_s, u"99"_s}, {0, 25, 99}, {range, ok, ok}},
        {{u"1"_s, u"200"_s, u"201"_s}, {1, 200, 201}, {ok, ok, range}},
        {{u"abc"_s, u"25"_s, u"99"_s}, {0, 25, 99}, {range, ok, ok}},
        {{u"abc"_s, u"25"_s, u""_s}, {0, 25, 0}, {range, repeated, range}},
        // Two invalid texts both count as 0: the valid field still sees a repeat.
        {{u"abc"_s, u"x"_s, u"99"_s}, {0, 0, 99}, {range, range, repeated}},
        {{u" 12 "_s, u"2.5"_s, u"-3"_s}, {12, 0, -3}, {ok, range, range}},
    };
    for (const auto &c : cases) {
        FinancialChartSettingsDraft draft(settingsWith({}));
        for (qsizetype i = 0; i < c.texts.size(); ++i)
            draft.setPeriodText(i, c.texts[i]);
        EXPECT_EQ(draft.periods(), c.values) << c.texts.join(u',').toStdString();
        for (qsizetype i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(draft.periodProblem(i), c.messages[i]) << c.texts.join(u',').toStdString() << " at " << i;
        EXPECT_EQ(draft.periodsValid(), (c.messages == QList<std::optional<QString>>{ok, ok, ok}));
    }
}

TEST(FinancialChartSettingsDraft, TheResultShowsEveryLineOnlyWhenMaWouldShowNone)
{
    // With MA as the main state and no line visible, the result turns them all on, one flag per
    // period: two false flags and four periods give four true ones. A single visible line is
    // enough to keep the flags, and so is a main state of NONE.
    const struct {
        MainState main;
        QList<bool> incoming;
        QList<int> periods;
        QList<bool> expected;
    } cases[] = {
        {MainState::MA, {false, false, false}, {7, 25, 99}, {true, true, true}},
        {MainState::MA, {false, true, false}, {7, 25, 99}, {false, true, false}},
        {MainState::NONE, {false, false, false}, {7, 25, 99}, {false, false, false}},
        {MainState::MA, {false, false}, {5, 10, 20, 60}, {true, true, true, true}},
    };
    for (const auto &c : cases) {
        // The incoming main state is NONE throughout, so MA can only come from setMain().
        const FinancialChartSettings incoming = settingsWith({Sub::volume}, MainState::NONE, c.periods, c.incoming);
        FinancialChartSettingsDraft draft(incoming);
        draft.setMain(c.main);
        EXPECT_EQ(draft.result(incoming).maVisibleList(), c.expected);
    }
}

TEST(FinancialChartSettingsDraft, TheResultCarriesTheWorkingCopyAndLeavesTheIncomingValue)
{
    const FinancialChartSettings incoming = settingsWith({Sub::volume, Sub::macd}, MainState::MA);
    FinancialChartSettingsDraft draft(incoming);
    const auto parameters = incoming.parameters()->withMacd({});
    draft.setParameters(parameters);
    draft.setMain(MainState::NONE);
    draft.setGridEnabled(false);
    draft.setShowOrders(false);
    // Becomes 0, which is outside 1 to 200. result() still passes it on, so validity has to be
    // asked of periodsValid().
    draft.setPeriodText(1, QStringLiteral("abc"));
    // Volume has to go first: with two panes chosen, ticking kdj would be ignored.
    draft.setTicked(Sub::volume, false);
    draft.setTicked(Sub::kdj, true);

    const FinancialChartSettings result = draft.result(incoming);
    EXPECT_EQ(result.main(), MainState::NONE);
    EXPECT_EQ(result.parameters(), parameters);
    EXPECT_FALSE(result.gridEnabled());
    EXPECT_FALSE(result.showOrders());
    EXPECT_EQ(result.maPeriods(), (QList<int>{7, 0, 99})) << "a hidden field's value goes in as typed";
    EXPECT_EQ(result.indicators(), (Panes{Sub::macd, Sub::kdj}));

    EXPECT_EQ(incoming.main(), MainState::MA);
    EXPECT_EQ(incoming.maPeriods(), (QList<int>{7, 25, 99}));
    EXPECT_EQ(incoming.indicators(), (Panes{Sub::volume, Sub::macd}));
    EXPECT_NE(incoming.parameters(), parameters);
}

} // namespace
} // namespace tavrin
