#include "app/widgets/chart/view_models/financial_indicator_shortcut_rules.h"

#include "app/widgets/chart/view_models/financial_pane_rules.h"
#include "app/widgets/chart/view_models/indicator_editor_rules.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

using Sub = FinancialSubIndicator;
using Panes = QList<Sub>;
using Rules = FinancialIndicatorShortcutRules;

ProfessionalConfiguration instance(const QString &id, const QString &kind, IndicatorTextMap parameters = {},
                                   QStringList timeframes = {}, bool visible = true)
{
    ProfessionalConfiguration::Options options;
    options.parameters = std::move(parameters);
    options.timeframes = std::move(timeframes);
    options.visible = visible;
    return ProfessionalConfiguration(id, kind, std::move(options));
}

MacdConfiguration macd(const QString &id, QStringList timeframes, IndicatorTextMap parameters = {})
{
    MacdConfiguration::Options options;
    options.timeframes = std::move(timeframes);
    options.parameters = std::move(parameters);
    return MacdConfiguration(id, std::move(options));
}

FinancialChartSettings settingsWith(Panes panes, MainState main = MainState::NONE,
                                    QList<ProfessionalConfiguration> instances = {},
                                    QList<MacdConfiguration> macds = {MacdConfiguration(QStringLiteral("macd"))},
                                    QList<bool> visible = {true, true, true})
{
    FinancialIndicatorParameters::Options parameters;
    parameters.professionalInstances = std::move(instances);
    parameters.macdInstances = std::move(macds);
    FinancialChartSettings::Options options;
    options.indicators = std::move(panes);
    options.maPeriods = {7, 25, 99};
    options.maVisibleList = std::move(visible);
    options.parameters = FinancialIndicatorParameters::create(std::move(parameters));
    return FinancialChartSettings(main, std::move(options));
}

QStringList labels(const QList<FinancialIndicatorChip> &chips)
{
    QStringList out;
    for (const FinancialIndicatorChip &chip : chips)
        out.append(chip.label);
    return out;
}

QStringList keys(const QList<FinancialIndicatorChip> &chips)
{
    QStringList out;
    for (const FinancialIndicatorChip &chip : chips)
        out.append(chip.keyPart);
    return out;
}

TEST(FinancialIndicatorShortcutRules, InstanceLabelsByKind)
{
    const struct {
        QString kind;
        IndicatorTextMap parameters;
        QString label;
    } cases[] = {
        {u"MA"_s, {{u"type"_s, u"ema"_s}, {u"length"_s, u"20"_s}}, u"EMA20"_s},
        {u"MA"_s, {{u"type"_s, u"sma"_s}, {u"length"_s, u"5"_s}}, u"SMA5"_s},
        {u"BOLL"_s, {{u"length"_s, u"20"_s}, {u"stddev_multiplier"_s, u"2.0"_s}}, u"BOLL(20,2.0)"_s},
        {u"ATR"_s, {{u"length"_s, u"14"_s}}, u"ATR(14)"_s},
        {u"ADX"_s, {{u"di_length"_s, u"14"_s}, {u"adx_smoothing"_s, u"14"_s}}, u"ADX(14,14)"_s},
        {u"VWAP"_s, {{u"anchor"_s, u"session"_s}}, u"VWAP(session)"_s},
        {u"VWAP"_s, {{u"anchor"_s, u"week"_s}}, u"VWAP(week)"_s},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Rules::instanceLabel(instance(QStringLiteral("x"), c.kind, c.parameters)),
                  c.label);
    }
}

TEST(FinancialIndicatorShortcutRules, ShownMaLinesAreChipsAndTheLastOneRemovedEndsTheOverlay)
{
    const auto settings =
        settingsWith({}, MainState::MA, {}, {MacdConfiguration(QStringLiteral("macd"))}, {true, false, true});
    const auto chips = Rules::chips(settings, QStringLiteral("1m"));
    EXPECT_EQ(labels(chips), (QStringList{u"MA7"_s, u"MA99"_s}));
    EXPECT_EQ(keys(chips), (QStringList{u"legacy-ma-0"_s, u"legacy-ma-2"_s}));

    const FinancialChartSettings without99 = chips[1].removed();
    EXPECT_EQ(without99.main(), MainState::MA);
    EXPECT_EQ(without99.maVisibleList(), (QList<bool>{true, false, false}));
    const auto left = Rules::chips(without99, QStringLiteral("1m"));
    ASSERT_EQ(labels(left), QStringList{u"MA7"_s});
    const FinancialChartSettings none = left[0].removed();
    EXPECT_EQ(none.main(), MainState::NONE);
    EXPECT_EQ(none.maVisibleList(), (QList<bool>{false, false, false}));

    const auto boll = Rules::chips(settingsWith({}, MainState::BOLL), std::nullopt);
    ASSERT_EQ(keys(boll), QStringList{u"legacy-boll"_s});
    EXPECT_EQ(boll[0].removed().main(), MainState::NONE);
}

TEST(FinancialIndicatorShortcutRules, NothingShownGivesTheFourAddChips)
{
    const QList<ProfessionalConfiguration> notShowing{
        instance(QStringLiteral("ma"), QStringLiteral("MA"), {}, {}, false),
        instance(QStringLiteral("boll"), QStringLiteral("BOLL"), {}, {QStringLiteral("1h")})};
    for (const Panes &panes : {Panes{}, Panes{Sub::volume}}) {
        const auto chips = Rules::chips(settingsWith(panes, MainState::NONE, notShowing), QStringLiteral("1m"));
        EXPECT_EQ(labels(chips), (QStringList{u"MA"_s, u"BOLL"_s, u"RSI"_s, u"MACD"_s}));
        EXPECT_EQ(keys(chips), (QStringList{u"add-MA"_s, u"add-BOLL"_s, u"add-RSI"_s, u"add-MACD"_s}));
        for (const auto &chip : chips)
            EXPECT_EQ(chip.kind, FinancialIndicatorChip::Kind::add);
    }
}

TEST(FinancialIndicatorShortcutRules, InstancesShowingAtTheTimeframeAreChipsInTheirColour)
{
    const QList<ProfessionalConfiguration> instances{
        instance(QStringLiteral("ma-1"), QStringLiteral("MA"), {{u"type"_s, u"ema"_s}, {u"length"_s, u"20"_s}}),
        instance(QStringLiteral("boll-1"), QStringLiteral("BOLL"), {}, {QStringLiteral("1h")}),
        instance(QStringLiteral("atr-1"), QStringLiteral("ATR"), {}, {QStringLiteral("1m"), QStringLiteral("1h")}),
        instance(QStringLiteral("vwap-1"), QStringLiteral("VWAP"), {}, {}, false)};
    const auto settings = settingsWith({}, MainState::NONE, instances);
    const struct {
        std::optional<QString> timeframe;
        QStringList keys;
    } cases[] = {
        {QStringLiteral("1m"), {u"instance-ma-1"_s, u"instance-atr-1"_s}},
        {QStringLiteral("1h"), {u"instance-ma-1"_s, u"instance-boll-1"_s, u"instance-atr-1"_s}},
        {std::nullopt, {u"instance-ma-1"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(keys(Rules::chips(settings, c.timeframe)), c.keys) << c.timeframe.value_or(u"none"_s).toStdString();

    const auto chips = Rules::chips(settings, QStringLiteral("1m"));
    EXPECT_EQ(chips[0].label, QStringLiteral("EMA20"));
    EXPECT_EQ(chips[1].color, instances[2].colors().first());
    const auto hidden = chips[1].removed().parameters()->professionalInstances();
    ASSERT_EQ(hidden.size(), instances.size());
    EXPECT_FALSE(hidden[2].visible());
    EXPECT_EQ(hidden[2].timeframes(), instances[2].timeframes());
    EXPECT_EQ(hidden[2].parameters(), instances[2].parameters());
    EXPECT_EQ(hidden[2].colors(), instances[2].colors());
    EXPECT_EQ(hidden[0], instances[0]);
    EXPECT_EQ(hidden[3], instances[3]);
}

TEST(FinancialIndicatorShortcutRules, PaneChipsNameTheirStudies)
{
    const MacdConfiguration slow = macd(QStringLiteral("macd-2"), {QStringLiteral("1m")},
                                        {{u"fast"_s, u"8"_s}, {u"slow"_s, u"21"_s}});
    const MacdConfiguration hourly = macd(QStringLiteral("macd-3"), {QStringLiteral("1h")});
    const struct {
        QList<MacdConfiguration> macds;
        std::optional<QString> timeframe;
        QString label;
        QString details;
    } cases[] = {
        {{MacdConfiguration(QStringLiteral("macd")), slow}, QStringLiteral("1m"), u"MACD ×2"_s,
         MacdConfiguration(QStringLiteral("macd")).label() + u'\n' + slow.label()},
        {{MacdConfiguration(QStringLiteral("macd")), slow}, std::nullopt, u"MACD(12,26,9)"_s,
         MacdConfiguration(QStringLiteral("macd")).label()},
        {{hourly}, QStringLiteral("1m"), u"MACD"_s, u""_s},
    };
    for (const auto &c : cases) {
        const auto chips = Rules::chips(settingsWith({Sub::macd}, MainState::NONE, {}, c.macds), c.timeframe);
        ASSERT_EQ(chips.size(), 1);
        EXPECT_EQ(chips[0].keyPart, QStringLiteral("secondary-MACD"));
        EXPECT_EQ(chips[0].label, c.label);
        EXPECT_EQ(chips[0].details, c.details);
    }

    const auto settings = settingsWith({Sub::volume, Sub::rsi});
    const auto chips = Rules::chips(settings, QStringLiteral("1m"));
    ASSERT_EQ(labels(chips), QStringList{u"RSI(7/14/21)"_s}) << "the volume pane has no chip";
    EXPECT_EQ(chips[0].removed().indicators(), Panes{Sub::volume});
}

TEST(FinancialIndicatorShortcutRules, AddingAPaneMakesRoomByDroppingTheLast)
{
    const struct {
        Panes start;
        SecondaryState state;
        Panes expected;
    } cases[] = {
        {{Sub::volume, Sub::macd}, SecondaryState::RSI, {Sub::volume, Sub::rsi}},
        {{Sub::macd}, SecondaryState::RSI, {Sub::macd, Sub::rsi}},
        {{Sub::rsi, Sub::volume}, SecondaryState::RSI, {Sub::volume, Sub::rsi}},
        {{}, SecondaryState::MACD, {Sub::macd}},
        {{Sub::volume, Sub::kdj}, SecondaryState::NONE, {Sub::volume}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Rules::withPane(settingsWith(c.start), c.state).indicators(), c.expected);

    for (const SecondaryState state : {SecondaryState::ATR, SecondaryState::ADX, SecondaryState::PRO2}) {
        try {
            Rules::withPane(settingsWith({}), state);
            ADD_FAILURE() << "no pane kind draws " << secondaryStateName(state).toStdString();
        } catch (...) {
            EXPECT_EQ(IndicatorEditorRules::failureText(std::current_exception()), QStringLiteral("Bad state: No element"));
        }
    }
    EXPECT_EQ(Rules::stateNamed(QStringLiteral("RSI")), SecondaryState::RSI);
    EXPECT_ANY_THROW(Rules::stateNamed(QStringLiteral("MA")));
}

TEST(FinancialIndicatorShortcutRules, AddingMacdWidensInstancesLimitedToOtherTimeframes)
{
    const auto parameters = settingsWith({}, MainState::NONE, {},
                                         {macd(QStringLiteral("macd"), {QStringLiteral("1h")}),
                                          macd(QStringLiteral("macd-2"), {}),
                                          macd(QStringLiteral("macd-3"), {QStringLiteral("1m")})})
                                .parameters();
    const auto widened = Rules::macdShownAt(*parameters, QStringLiteral("1m"))->macdInstances();
    ASSERT_EQ(widened.size(), 3);
    EXPECT_EQ(widened[0].timeframes(), (QStringList{u"1h"_s, u"1m"_s}));
    EXPECT_EQ(widened[0].id(), QStringLiteral("macd"));
    EXPECT_EQ(widened[0].parameters(), parameters->macdInstances()[0].parameters());
    EXPECT_EQ(widened[1], parameters->macdInstances()[1]);
    EXPECT_EQ(widened[2], parameters->macdInstances()[2]);
    EXPECT_EQ(Rules::macdShownAt(*parameters, std::nullopt)->macdInstances(), parameters->macdInstances());

    const auto added = Rules::withPane(settingsWith({Sub::volume}), SecondaryState::MACD,
                                       Rules::macdShownAt(*parameters, QStringLiteral("1m")));
    EXPECT_EQ(added.indicators(), (Panes{Sub::volume, Sub::macd}));
    EXPECT_EQ(added.parameters()->macdInstances(), widened);
}

TEST(FinancialPaneRules, TheVolumeToggle)
{
    const struct {
        Panes start;
        Panes expected;
    } cases[] = {
        {{Sub::macd, Sub::rsi}, {Sub::volume, Sub::macd}},
        {{Sub::volume, Sub::rsi}, {Sub::rsi}},
        {{Sub::rsi, Sub::volume}, {Sub::rsi}},
        {{}, {Sub::volume}},
        {{Sub::kdj}, {Sub::volume, Sub::kdj}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FinancialPaneRules::volumeToggled(c.start), c.expected);
}

} // namespace
} // namespace tavrin
