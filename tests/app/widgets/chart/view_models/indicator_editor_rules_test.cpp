/*
 * Checks the stateless rules that the indicator editors share, mostly through tables of inputs and
 * expected results. They cover timeframe selection, option, colour and width texts, the reading of
 * a catalogue definition, and the making of ids. Failures are compared as the text an editor would
 * show, so both the exception type's prefix and its message count. The id test alone needs a
 * clock, which it replaces with a virtual one.
 */
#include "app/widgets/chart/view_models/indicator_editor_rules.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "indicator_catalogue_gate.h"

#include <gtest/gtest.h>

#include <array>

namespace tavrin {
namespace {

TEST(IndicatorEditorRulesTest, TogglingATimeframeStartsFromEveryCodeAndNeverEmptiesTheList)
{
    const QStringList all = IndicatorEditorRules::timeframeCodes();
    QStringList withoutDay = all;
    withoutDay.removeOne(QStringLiteral("1d"));
    struct Case {
        QStringList from;
        const char *code;
        bool ticked;
        std::optional<QStringList> to;
    };
    // An empty list stands for every code, so unticking 1d from it yields all codes but 1d. An
    // empty optional means the change is refused, as when the last code is unticked. Duplicates
    // collapse: 1h, 1h plus 1m gives 1h, 1m.
    const Case cases[] = {
        {{}, "1d", false, withoutDay},
        {{QStringLiteral("1m")}, "1m", false, std::nullopt},
        {{QStringLiteral("1h")}, "1m", true, QStringList{QStringLiteral("1h"), QStringLiteral("1m")}},
        {{QStringLiteral("1h"), QStringLiteral("1h")}, "1m", true, QStringList{QStringLiteral("1h"), QStringLiteral("1m")}},
        {{}, "1y", true, all},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(IndicatorEditorRules::toggledTimeframes(c.from, QString::fromLatin1(c.code), c.ticked), c.to);
    }
}

TEST(IndicatorEditorRulesTest, OptionLabelsNameThePriceSourcesVolumeTypesAndAnchors)
{
    struct Case {
        const char *name, *label, *shown;
    };
    // The option's name decides which labels are translated: close becomes 收盘价 under source but
    // stays close under type. Source labels match in any case, as OPEN shows, and an unlisted
    // label such as hlc3 passes through.
    const Case cases[] = {
        {"source", "close", "收盘价"},      {"source", "OPEN", "开盘价"},  {"source", "hlc3", "hlc3"},
        {"volume_type", "tick", "Tick Volume"}, {"volume_type", "unknown", "unknown"},
        {"anchor", "week", "Weekly"},       {"anchor", "Monthly", "Monthly"}, {"anchor", "session", "Session"},
        {"type", "close", "close"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IndicatorEditorRules::optionLabel(QString::fromLatin1(c.name), QString::fromLatin1(c.label)),
                  QString::fromUtf8(c.shown));
}

TEST(IndicatorEditorRulesTest, ColourOptionsPutTheCurrentColourFirstOnce)
{
    const std::array<quint32, 3> presets{0xFF55B8F3, 0xFF22C984, 0xFFEF5366};
    EXPECT_EQ(IndicatorEditorRules::colorOptions(0xFF123456, presets),
              (QList<quint32>{0xFF123456, 0xFF55B8F3, 0xFF22C984, 0xFFEF5366}));
    // A current colour that is already a preset moves to the front instead of appearing twice, so
    // three options remain here against four above.
    EXPECT_EQ(IndicatorEditorRules::colorOptions(0xFF22C984, presets),
              (QList<quint32>{0xFF22C984, 0xFF55B8F3, 0xFFEF5366}));
    EXPECT_EQ(IndicatorEditorRules::colorLabel(0xFF55B8F3), QStringLiteral("#55B8F3"));
    // The label drops the top alpha byte and pads the rest to six hex digits, so 0x0000000A reads
    // #00000A.
    EXPECT_EQ(IndicatorEditorRules::colorLabel(0x0000000A), QStringLiteral("#00000A"));
}

TEST(IndicatorEditorRulesTest, LineWidthsReadWithAFractionalDigit)
{
    EXPECT_EQ(IndicatorEditorRules::lineWidthValue(1), QStringLiteral("1.0"));
    EXPECT_EQ(IndicatorEditorRules::lineWidthValue(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(IndicatorEditorRules::lineWidthValue(0.5), QStringLiteral("0.5"));
}

TEST(IndicatorEditorRulesTest, DefinitionParametersRefuseEveryShapeButADefinitionWithTheNames)
{
    const QStringList macdNames{QStringLiteral("fast"), QStringLiteral("slow")};
    const QString missing = QStringLiteral("Update the bundled MACD engine.");
    // The required names are a minimum, not a filter: signal is not among them and is still
    // returned.
    EXPECT_EQ(IndicatorEditorRules::definitionParameters(test::indicatorCatalogue(), u"macd", macdNames, missing)
                  .value(u"signal"),
              QStringLiteral("9"));
    struct Case {
        const char *catalogue;
        const char *failure;
    };
    // A missing name fails with the caller's own message, while a kind that differs only in case
    // counts as not found. The number 12 in place of the text "12" makes the whole parameter map
    // invalid.
    const Case cases[] = {
        {R"({"definitions": [{"kind": "macd", "parameters": {"fast": "12"}}]})", "Bad state: Update the bundled MACD engine."},
        {R"({"definitions": [{"kind": "MACD", "parameters": {"fast": "12", "slow": "26"}}]})", "Bad state: No element"},
        {R"({"definitions": {}})", "FormatException: definitions is not a list"},
        {R"({})", "FormatException: definitions is not a list"},
        {R"({"definitions": [{"kind": "macd", "parameters": {"fast": 12, "slow": "26"}}]})",
         "FormatException: the parameters of macd are not a map of texts"},
        {R"({"definitions": [3]})", "FormatException: a definition is not a map"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.catalogue);
        try {
            IndicatorEditorRules::definitionParameters(Json::parse(QByteArrayView(c.catalogue)).asObject(), u"macd",
                                                       macdNames, missing);
            // By default this records a failure without throwing, so the catch below does not
            // swallow it.
            ADD_FAILURE() << "no failure";
        } catch (...) {
            EXPECT_EQ(IndicatorEditorRules::failureText(std::current_exception()), QString::fromUtf8(c.failure));
        }
    }
}

TEST(IndicatorEditorRulesTest, FreshIdsAreTheClocksMicrosecondsAndStayUnique)
{
    VirtualClock clock;
    Clock::Override useClock{clock};
    const QString now = QString::number(VirtualClock::defaultStartMs * 1000);
    EXPECT_EQ(IndicatorEditorRules::freshId(QStringLiteral("macd-"), {}), QStringLiteral("macd-") + now);
    // When the id for the current microsecond is taken, the number goes up by one until it is
    // free.
    EXPECT_EQ(IndicatorEditorRules::freshId(QStringLiteral("macd-"), {QStringLiteral("macd-") + now}),
              QStringLiteral("macd-") + QString::number(VirtualClock::defaultStartMs * 1000 + 1));
}

} // namespace
} // namespace tavrin
