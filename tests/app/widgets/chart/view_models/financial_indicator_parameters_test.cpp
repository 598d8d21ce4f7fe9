#include "app/widgets/chart/view_models/financial_indicator_parameters.h"

#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using Parameters = FinancialIndicatorParameters;

QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

Parameters::Ptr restored(const char *json)
{
    return Parameters::restore(Json::parse(QByteArrayView(json)));
}

std::string compact(const JsonValue &value)
{
    return Json::compact(value).toStdString();
}

QStringList ids(const QList<OscillatorConfiguration> &instances)
{
    QStringList out;
    for (const auto &instance : instances)
        out.append(instance.id());
    return out;
}

QStringList ids(const QList<MacdConfiguration> &instances)
{
    QStringList out;
    for (const auto &instance : instances)
        out.append(instance.id());
    return out;
}

TEST(FinancialIndicatorParameters, AStoredValueThatIsNoMapGivesTheDefaultSet)
{
    for (const char *stored : {"null", "[1,2]", "\"text\"", "7"}) {
        SCOPED_TRACE(stored);
        const auto set = restored(stored);
        EXPECT_TRUE(set->values().isEmpty());
        EXPECT_EQ(set->rsiPeriods(), (QList<int>{7, 14, 21}));
        EXPECT_TRUE(set->professionalInstances().isEmpty());
        EXPECT_EQ(ids(set->oscillators()), (QStringList{q("kdj"), q("WILLR"), q("cci")}));
        EXPECT_EQ(set->oscillatorInstances(u"kdj").front(),
                  OscillatorConfiguration(q("kdj"), q("kdj"), IndicatorTextMap{}));
        ASSERT_EQ(ids(set->macdInstances()), QStringList{q("macd")});
        EXPECT_EQ(set->macdInstances().front().parameters(), MacdConfiguration::defaults());
    }
}

TEST(FinancialIndicatorParameters, StoredRsiPeriodsAreDistinctValidIntegersOrTheDefaults)
{
    const std::pair<const char *, QList<int>> cases[] = {
        {"[14,14,30]", {14, 30}},
        {"[0,14]", {7, 14, 21}},
        {"[14,10001]", {7, 14, 21}},
        {"[14.0]", {7, 14, 21}},
        {"[\"14\"]", {7, 14, 21}},
        {"[]", {7, 14, 21}},
        {"[1,2,3,4,5,6,7,8,9]", {7, 14, 21}},
        {"[1,2,3,4,5,6,7,8]", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"[10000,1,1]", {10000, 1}},
        {"{\"a\":1}", {7, 14, 21}},
    };
    for (const auto &[periods, expected] : cases) {
        SCOPED_TRACE(periods);
        const QByteArray json = QByteArray("{\"rsiPeriods\":") + periods + "}";
        EXPECT_EQ(restored(json.constData())->rsiPeriods(), expected);
    }
}

TEST(FinancialIndicatorParameters, OlderValuesSeedTheDefaultOscillatorsUnderTheirCurrentNames)
{
    const auto set = restored(R"({"values":{"kdj":{"period":"5","smooth_k":"2"},"wr":{"period":"21"},)"
                              R"("cci":{"period":9},"boll":"not a map"}})");
    ASSERT_EQ(set->values().size(), 3);
    EXPECT_EQ(set->valuesOf(u"cci")->size(), 0) << "a number is not a parameter text";
    EXPECT_EQ(set->valuesOf(u"boll"), nullptr);

    const auto kdj = set->oscillatorInstances(u"kdj").front();
    EXPECT_EQ(kdj.parameters().value(u"length"), q("5"));
    EXPECT_EQ(kdj.parameters().value(u"k_smoothing"), q("2"));
    EXPECT_EQ(kdj.parameters().value(u"d_smoothing"), OscillatorConfiguration::defaults(u"kdj").value(u"d_smoothing"));
    EXPECT_EQ(set->oscillatorInstances(u"WILLR").front().parameters().value(u"length"), q("21"));
    EXPECT_EQ(set->oscillatorInstances(u"cci").front().parameters(), OscillatorConfiguration::defaults(u"cci"));
}

TEST(FinancialIndicatorParameters, WhereAnOlderAndACurrentNameMeetTheLaterEntryWins)
{
    Parameters::Options options;
    options.values = {{q("kdj"), {{q("period"), q("5")}, {q("length"), q("12")}}},
                      {q("cci"), {{q("length"), q("30")}, {q("period"), q("40")}}}};
    const Parameters set(options);
    EXPECT_EQ(set.oscillatorInstances(u"kdj").front().parameters().value(u"length"), q("12"));
    EXPECT_EQ(set.oscillatorInstances(u"cci").front().parameters().value(u"length"), q("40"));
}

TEST(FinancialIndicatorParameters, StoredInstanceListsDecideWhichKindsGetTheirDefault)
{
    const auto dropped = restored(R"({"oscillatorInstances":{"kdj":[],"wr":[{"id":"w2","kind":"WILLR"}]},)"
                                  R"("macdInstances":[]})");
    EXPECT_TRUE(dropped->oscillatorInstances(u"kdj").isEmpty());
    EXPECT_EQ(ids(dropped->oscillatorInstances(u"WILLR")), QStringList{q("WILLR")}) << "the key must be WILLR";
    EXPECT_EQ(ids(dropped->oscillatorInstances(u"cci")), QStringList{q("cci")});
    EXPECT_TRUE(dropped->macdInstances().isEmpty());

    const auto kept = restored(R"({"oscillatorInstances":{"cci":[{"id":"c1","kind":"cci"},{"id":"c2","kind":"cci"}]},)"
                               R"("macdInstances":[{"id":"m1"},{"id":"m2"}]})");
    EXPECT_EQ(ids(kept->oscillators()), (QStringList{q("kdj"), q("WILLR"), q("c1"), q("c2")}));
    EXPECT_EQ(ids(kept->macdInstances()), (QStringList{q("m1"), q("m2")}));
}

TEST(FinancialIndicatorParameters, CorruptStoredInstancesFallBackEntryByEntry)
{
    const auto set = restored(R"({"professionalInstances":[{"id":"ma1","kind":"MA"},{"id":"x","kind":"XYZ"},7,)"
                              R"({"id":"v1","kind":"VWAP","lineWidth":"wide"}],)"
                              R"("oscillatorInstances":{"kdj":{"id":"k"},"WILLR":[5],)"
                              R"("cci":[{"id":"c1","kind":"cci"},"x"]},)"
                              R"("macdInstances":[{"id":"m1","parameters":[]},null]})");
    ASSERT_EQ(set->professionalInstances().size(), 1);
    EXPECT_EQ(set->professionalInstances().front().id(), q("ma1"));
    EXPECT_EQ(ids(set->oscillators()), (QStringList{q("kdj"), q("WILLR"), q("c1")}))
        << "a kind whose stored list could not be read at all keeps its default instance";
    EXPECT_EQ(ids(set->macdInstances()), QStringList{q("macd")});

    EXPECT_TRUE(restored(R"({"professionalInstances":{"id":"ma1"}})")->professionalInstances().isEmpty());
}

Parameters::Ptr customSet()
{
    ProfessionalConfiguration::Options ma;
    ma.parameters = {{q("length"), q("50")}};
    ProfessionalConfiguration::Options vwap;
    vwap.timeframes = {q("1h"), q("1d")};
    MacdConfiguration::Options slow;
    slow.parameters = {{q("fast"), q("5")}, {q("slow"), q("35")}};
    Parameters::Options options;
    options.values = {{q("rsi"), {{q("overbought"), q("75")}}}, {q("kdj"), {{q("period"), q("14")}}}};
    options.rsiPeriods = {9, 3, 30};
    options.professionalInstances = {ProfessionalConfiguration(q("ma-1"), q("MA"), ma),
                                     ProfessionalConfiguration(q("vwap-1"), q("VWAP"), vwap)};
    options.macdInstances = QList<MacdConfiguration>{MacdConfiguration(q("macd")), MacdConfiguration(q("m2"), slow)};
    options.oscillatorInstances = Parameters::OscillatorTable{
        {q("cci"), {}},
        {q("WILLR"), {OscillatorConfiguration(q("w1"), q("WILLR"), {{q("length"), q("21")}}),
                      OscillatorConfiguration(q("w2"), q("WILLR"), {})}}};
    return Parameters::create(options);
}

TEST(FinancialIndicatorParameters, TheStoredFormRestoresTheSameSetupInItsKeyOrder)
{
    const auto set = customSet();
    const JsonObject json = set->toJson();
    EXPECT_EQ(json.keys(), (QStringList{q("oscillatorInstances"), q("professionalInstances"), q("values"),
                                        q("rsiPeriods"), q("macdInstances")}));
    EXPECT_EQ(json.value(u"oscillatorInstances").asObject().keys(), (QStringList{q("kdj"), q("WILLR"), q("cci")}));
    EXPECT_EQ(compact(json.value(u"values")), R"({"rsi":{"overbought":"75"},"kdj":{"period":"14"}})");
    EXPECT_EQ(compact(json.value(u"rsiPeriods")), "[9,3,30]");

    const auto back = Parameters::restore(Json::parse(Json::compact(json)));
    EXPECT_EQ(back->values(), set->values());
    EXPECT_EQ(back->rsiPeriods(), set->rsiPeriods());
    EXPECT_EQ(back->professionalInstances(), set->professionalInstances());
    EXPECT_EQ(back->macdInstances(), set->macdInstances());
    EXPECT_EQ(back->oscillators(), set->oscillators());
    EXPECT_EQ(compact(back->toJson()), compact(json));
}

TEST(FinancialIndicatorParameters, SummaryDescribesEachPickerKind)
{
    const auto defaults = Parameters::create();
    const auto set = customSet();
    const std::tuple<Parameters::Ptr, const char *, const char *> cases[] = {
        {defaults, "kdj", "9"},
        {defaults, "rsi", "7/14/21"},
        {defaults, "macd", "MACD(12,26,9,1.0×)"},
        {defaults, "boll", ""},
        {set, "wr", "21/14"},
        {set, "cci", ""},
        {set, "macd", "MACD(12,26,9,1.0×) · MACD(5,35,9,1.0×)"},
        {set, "rsi", "9/3/30"},
        {set, "kdj", "14"},
    };
    for (const auto &[parameters, kind, summary] : cases) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(parameters->summary(QString::fromUtf8(kind)).toStdString(), summary);
    }
    const auto withOlder = defaults->withIndicator(q("boll"), {{q("length"), q("20")}, {q("k"), q("2.0")}}, {14});
    EXPECT_EQ(withOlder->summary(u"boll").toStdString(), "20/2.0");
}

TEST(FinancialIndicatorParameters, CopiesChangeOneFieldAndLeaveTheReceiverAlone)
{
    const auto set = customSet();

    const auto unchanged = set->withOscillators(q("wr"), {});
    EXPECT_NE(unchanged, set);
    EXPECT_EQ(unchanged->oscillators(), set->oscillators()) << "the stored kind wr is no oscillator key";

    const auto noKdj = set->withOscillators(q("kdj"), {});
    EXPECT_EQ(ids(noKdj->oscillators()), (QStringList{q("w1"), q("w2")}));
    EXPECT_EQ(ids(set->oscillators()), (QStringList{q("kdj"), q("w1"), q("w2")}));

    const auto replaced = set->withIndicator(q("rsi"), {{q("overbought"), q("80")}}, {14});
    EXPECT_EQ(replaced->values().front().kind, q("rsi")) << "a replaced kind keeps its place";
    EXPECT_EQ(replaced->valuesOf(u"rsi")->value(u"overbought"), q("80"));
    EXPECT_EQ(replaced->rsiPeriods(), QList<int>{14});
    EXPECT_EQ(replaced->macdInstances(), set->macdInstances());
    EXPECT_EQ(set->valuesOf(u"rsi")->value(u"overbought"), q("75"));

    EXPECT_TRUE(set->withMacd({})->macdInstances().isEmpty());
    EXPECT_EQ(set->withProfessional({})->professionalInstances().size(), 0);
    EXPECT_EQ(set->withProfessional({})->oscillators(), set->oscillators());
}

} // namespace
} // namespace tavrin
