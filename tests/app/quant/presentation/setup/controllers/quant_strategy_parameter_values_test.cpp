/*
 * Checks how a strategy's parameters are found, edited and saved. Defaults are read out of the
 * strategy's source text and overlaid with the stored values; QuantStrategyParametersDraft lets
 * them be edited as fields or as JSON, and confirm() stores them through the workflow. The first
 * tests work on bare JSON records, while the confirmation tests use the real service of
 * QuantSetupFixture and read the strategy back to see whether anything was stored.
 */
#include "app/quant/presentation/setup/controllers/quant_strategy_parameter_values.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/json/json_writer.h"
#include "app/quant/presentation/setup/controllers/quant_setup_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Without parameters the key is left out altogether, so the record has source defaults and no
// stored values.
JsonObject record(const QString &source, std::optional<JsonObject> parameters = std::nullopt)
{
    JsonObject value{{u"id"_s, "strategy:1"}, {u"name"_s, "s"}, {u"source"_s, source}};
    if (parameters)
        value.insert(u"parameters"_s, *parameters);
    return value;
}

// Comparing compact text checks the order of the keys and the kind of each value as well, such as
// 5 against "5".
QString compactOf(const JsonObject &object) { return QString::fromUtf8(Json::compact(object)); }

TEST(QuantStrategyParameterValuesTest, SourceDefaultsAreReadInOrderWithTheirKinds)
{
    struct Case {
        const char *source;
        const char *values;
    };
    // Integers and True become JSON numbers and booleans, but 0.5 becomes the text "0.5". A name
    // read twice keeps its later default. A variable, an exponent, a call, a missing default and a
    // name starting with a digit are passed over. The key's two quotes may differ, as 'q" shows.
    // The last number is ten times the largest 64-bit integer, so it is kept as text.
    for (const Case &c : {
             Case{R"(a = self.parameters.get("fast", 5)
b = self.parameters.get('ratio', 0.5)
c = ctx.parameters.get( "mode" , 'fast' )
d = self.parameters.get("flag", True))",
                  R"({"fast":5,"ratio":"0.5","mode":"fast","flag":true})"},
             Case{R"(self.parameters.get("n", -3) self.parameters.get("n", False))", R"({"n":false})"},
             Case{R"(self.parameters.get("x", y) self.parameters.get("e", 1e3) self.parameters.get("f", int(2)))"
                  R"( self.parameters.get("g") self.parameters.get("9bad", 1))",
                  "{}"},
             Case{R"(self.parameters.get('mixed", "a'b"))", "{}"},
             Case{R"(self.parameters.get('q", 'v'))", R"({"q":"v"})"},
             Case{R"(self.parameters.get("big", 92233720368547758070))", R"({"big":"92233720368547758070"})"},
         }) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(compactOf(quantStrategyParameterValues(record(QString::fromUtf8(c.source)))), QString::fromUtf8(c.values));
    }
}

TEST(QuantStrategyParameterValuesTest, StoredValuesOverrideInPlaceAndAppend)
{
    // The stored b replaces the default 2 without moving, even though its kind changes, and c,
    // which the source never reads, goes to the end.
    const JsonObject values = quantStrategyParameterValues(
        record(u"self.parameters.get('a', 1)\nself.parameters.get('b', 2)"_s,
               JsonObject{{u"b"_s, "text"}, {u"c"_s, JsonArray{1, 2}}}));
    EXPECT_EQ(compactOf(values), uR"({"a":1,"b":"text","c":[1,2]})"_s);
    EXPECT_TRUE(quantStrategyParameterValues(JsonObject{{u"id"_s, "x"}}).isEmpty());
}

TEST(QuantStrategyParameterValuesTest, BothPatternsRunInBoundedTimeOnAMebibyte)
{
    // A near miss repeated: every attempt fails late, but no attempt revisits.
    QString source;
    // Each repeat has a valid name and number and goes wrong just at the x, where a closing
    // bracket is needed.
    while (source.size() < 1024 * 1024)
        source += u".parameters.get( 'aaaaaaaaaaaaaaaa' , -123456789.123456789 x"_s;
    const JsonObject values = quantStrategyParameterValues(record(source));
    EXPECT_TRUE(values.isEmpty());
}

TEST(QuantStrategyParametersDraftTest, JsonModeCopiesTextsUntrimmedAndRefusesBadFields)
{
    // A record with no parameters offers no fields to edit, so the draft opens in JSON mode with
    // an empty object.
    QuantStrategyParametersDraft empty(record(QString()), u"strategy:1"_s);
    EXPECT_TRUE(empty.jsonMode());
    EXPECT_EQ(empty.json(), u"{}"_s);
    QuantStrategyParametersDraft draft(record(u"self.parameters.get('n', 1) self.parameters.get('t', 'x')"_s),
                                       u"strategy:1"_s);
    EXPECT_FALSE(draft.jsonMode());
    // The field's kind follows its default: n was read as an integer, so "abc" is refused. The
    // draft then stays in field mode and explains why in its message.
    draft.setField(u"n"_s, u"abc"_s);
    draft.switchToJson();
    EXPECT_FALSE(draft.jsonMode());
    ASSERT_TRUE(draft.message());
    EXPECT_TRUE(draft.message()->startsWith(u"FormatException: "_s)) << draft.message()->toStdString();
    // With the field corrected, the switch goes through and clears the old message. The 7 is
    // written as a number, while the text keeps its surrounding spaces.
    draft.setField(u"n"_s, u"7"_s);
    draft.setField(u"t"_s, u" y "_s);
    draft.switchToJson();
    EXPECT_TRUE(draft.jsonMode());
    EXPECT_FALSE(draft.message());
    EXPECT_EQ(draft.json(), u"{\n  \"n\": 7,\n  \"t\": \" y \"\n}"_s);
}

// The dialog's confirmation against a real service.
using ParametersConfirmTest = test::QuantSetupFixture;

// Two rules apply in turn. 0, -1 and 1.5 fail as not being positive whole numbers; 12 and 5 pass
// that and fail the dataset's rule, 12 for the step of 5 and 5 for the minimum of 10.
TEST_F(ParametersConfirmTest, QuantityFollowsTheDatasetsRulesAndRefusalsStoreNothing)
{
    const QString whole = u"每次开仓合约数量须为正整数"_s;
    const QString stepped = u"数量须至少为 10，且为 5 的整数倍"_s;
    struct Case {
        const char *quantity;
        QString message;
    };
    const JsonValue stored = saved().value(u"parameters");
    for (const Case &c : {Case{"0", whole}, Case{"-1", whole}, Case{"1.5", whole}, Case{"12", stepped},
                          Case{"5", stepped}}) {
        SCOPED_TRACE(c.quantity);
        // A new draft for every case, so that a message left by the previous refusal cannot
        // satisfy this one.
        QuantStrategyParametersDraft draft(saved(), workflow->strategyId());
        draft.setField(u"quantity"_s, QString::fromUtf8(c.quantity));
        EXPECT_FALSE(draft.confirm(*workflow));
        EXPECT_EQ(draft.message(), u"FormatException: "_s + c.message);
        EXPECT_EQ(saved().value(u"parameters"), stored);
    }
    QuantStrategyParametersDraft draft(saved(), workflow->strategyId());
    draft.setField(u"quantity"_s, u"15"_s);
    // Unlike the text field in the JSON switch above, this decimal loses its surrounding spaces
    // when it is confirmed, and it is stored as text.
    draft.setField(u"ratio"_s, u" 0.75 "_s);
    ASSERT_TRUE(draft.confirm(*workflow)) << draft.message().value_or(QString()).toStdString();
    EXPECT_EQ(QString::fromUtf8(Json::compact(saved().value(u"parameters"))), uR"({"quantity":15,"ratio":"0.75"})"_s);
}

TEST_F(ParametersConfirmTest, JsonModeRefusalsAndASwitchedStrategy)
{
    const JsonValue stored = saved().value(u"parameters");
    QuantStrategyParametersDraft draft(saved(), workflow->strategyId());
    draft.switchToJson();
    draft.setJson(u"[1, 2]"_s);
    EXPECT_FALSE(draft.confirm(*workflow));
    EXPECT_EQ(draft.message(), u"FormatException: 参数必须为 JSON 对象"_s);
    // Both quantities would be acceptable alone, so the refusal comes from the repeated key.
    draft.setJson(u"{\"quantity\": 15, \"quantity\": 20}"_s);
    EXPECT_FALSE(draft.confirm(*workflow));
    EXPECT_EQ(draft.message(), u"FormatException: Invalid or duplicate JSON"_s);
    // The quantity is valid here and the bare 0.5 is what is refused; a ratio has to be written as
    // text, as "0.75" is stored in the test above.
    draft.setJson(u"{\"quantity\": 15, \"ratio\": 0.5}"_s);
    EXPECT_FALSE(draft.confirm(*workflow));
    EXPECT_EQ(draft.message(), u"FormatException: Persistent values must be interoperable JSON without floats"_s);
    // The draft remembers the strategy it was opened for. Once the workflow has another selection,
    // or none, even a valid object is refused, so parameters cannot land on the wrong strategy.
    workflow->selectStrategy(std::nullopt);
    draft.setJson(u"{}"_s);
    EXPECT_FALSE(draft.confirm(*workflow));
    EXPECT_EQ(draft.message(), u"当前策略已切换，请重新打开参数"_s);
    EXPECT_EQ(saved().value(u"parameters"), stored);
}

} // namespace
} // namespace tavrin
