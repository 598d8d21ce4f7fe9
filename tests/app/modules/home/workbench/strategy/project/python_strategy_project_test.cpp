/*
 * Runs the Python project manifest and the map of source files through their parsers, checking
 * both what is accepted and how the rest is refused. One helper puts a parameter list into the
 * otherwise valid empty manifest, another turns the outcome into a message. Messages are compared
 * whole, which ties these tests to the exact wording of the parser. The source file cases work the
 * same way from a small valid map, then check path names and the trimming of blanks on plain
 * strings.
 */
#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"

namespace tavrin {
namespace {

using test::q;

// Replaces only the parameter list of the empty manifest, so the header fields stay valid and a
// refusal comes from the parameters.
JsonObject manifestWith(const char *parametersJson)
{
    JsonObject manifest = PythonStrategyProject::empty().toJson();
    manifest.insert(q("parameters"), Json::parse(QByteArrayView(parametersJson)));
    return manifest;
}

// Turns the outcome into text that a table can compare. A manifest that parses gives "accepted",
// which equals none of the expected messages, so a missing refusal shows up as a mismatch. Only
// FormatException is caught; another exception escapes and fails the test.
QString parseFailure(const JsonValue &manifest)
{
    try {
        PythonStrategyProject::parse(manifest);
        return q("accepted");
    } catch (const FormatException &error) {
        return error.message();
    }
}

TEST(PythonStrategyProject, TheEmptyManifestParsesAndEncodesWithTwoSpaces)
{
    const PythonStrategyProject empty = PythonStrategyProject::parse(PythonStrategyProject::empty().toJson());
    EXPECT_EQ(empty.className(), q("UserStrategy"));
    EXPECT_TRUE(empty.parameters().isEmpty());
    EXPECT_TRUE(empty.values().isEmpty());
    EXPECT_EQ(empty.encode(), q("{\n  \"format\": \"tavrin-trader.python-project\",\n  \"version\": 1,\n"
                                "  \"entry\": \"strategy.py\",\n  \"class_name\": \"UserStrategy\",\n"
                                "  \"strategy_api_major\": 1,\n  \"protocol_major\": 1,\n  \"parameters\": []\n}"));
    EXPECT_EQ(PythonStrategyProject::decode(empty.encode()).toJson(), empty.toJson());
}

TEST(PythonStrategyProject, EachRuleRefusesWithItsText)
{
    const char *header = "Python 项目入口、SDK 协议或参数清单无效";
    const char *naming = "Python 参数名称、类型或重复定义无效";
    const char *number = "Python 参数须为有效整数或十进制数";
    const char *range = "Python 参数范围无效";
    // The empty manifest has seven fields, so the one added here is the eighth. It is refused with
    // a message of its own, not with the header message.
    JsonObject eighth = PythonStrategyProject::empty().toJson();
    eighth.insert(q("author"), "me");
    JsonObject textVersion = PythonStrategyProject::empty().toJson();
    textVersion.insert(q("version"), "1");
    JsonObject badClass = PythonStrategyProject::empty().toJson();
    badClass.insert(q("class_name"), "1Strategy");
    JsonArray many;
    // The ids p0 to p200 are distinct and each entry is valid alone, so only the count of 201 can
    // be the reason for the refusal.
    for (int i = 0; i < 201; ++i)
        many.append(JsonObject{{q("id"), QStringLiteral("p%1").arg(i)}, {q("label"), "L"}, {q("type"), "boolean"},
                               {q("value"), true}});
    JsonObject tooMany = PythonStrategyProject::empty().toJson();
    tooMany.insert(q("parameters"), many);
    const std::string id65(65, 'a');
    const std::string id65Json = R"([{"id":")" + id65 + R"(","label":"L","type":"boolean","value":true}])";
    struct Case {
        JsonValue manifest;
        const char *failure;
    };
    // The bound on integers lies between 9007199254740991, whose negative is accepted in the next
    // test, and 9007199254740992, refused here. The last decimal case differs from its maximum of
    // 1 only in the 43rd decimal place, so the comparison has to be exact: as doubles both would
    // be 1 and the value would pass.
    const Case cases[] = {
        {JsonArray{}, header},
        {eighth, "Python 项目包含不支持的配置字段"},
        {textVersion, header},
        {badClass, header},
        {tooMany, header},
        {manifestWith(R"([{"id":"1a","label":"L","type":"boolean","value":true}])"), naming},
        {manifestWith(id65Json.c_str()), naming},
        {manifestWith(R"([{"id":"a","label":"L","type":"boolean","value":true},{"id":"a","label":"M","type":"boolean","value":true}])"), naming},
        {manifestWith(R"([{"id":"a","label":"  ","type":"boolean","value":true}])"), naming},
        {manifestWith(R"([{"id":"a","label":"L","type":"float","value":"1"}])"), naming},
        {manifestWith(R"([{"id":"a","label":"L","type":"string","value":"x","note":1}])"), "Python 参数包含不支持的字段"},
        {manifestWith(R"([{"id":"a","label":"L","type":"integer","value":20}])"), "Python 小数及整数参数须使用十进制字符串"},
        {manifestWith(R"([{"id":"a","label":"L","type":"boolean","value":"true"}])"), "Python 小数及整数参数须使用十进制字符串"},
        {manifestWith(R"([{"id":"a","label":"L","type":"integer","value":"20.0"}])"), number},
        {manifestWith(R"([{"id":"a","label":"L","type":"integer","value":"9007199254740992"}])"), number},
        {manifestWith(R"([{"id":"a","label":"L","type":"decimal","value":".5"}])"), number},
        {manifestWith(R"([{"id":"a","label":"L","type":"integer","value":"5","minimum":"5.5"}])"), range},
        {manifestWith(R"([{"id":"a","label":"L","type":"decimal","value":"5","maximum":7}])"), range},
        {manifestWith(R"([{"id":"a","label":"L","type":"integer","value":"5","minimum":"10","maximum":"20"}])"), "参数 a 超出允许范围"},
        {manifestWith(R"([{"id":"a","label":"L","type":"decimal","value":"1.0000000000000000000000000000000000000000001","maximum":"1"}])"), "参数 a 超出允许范围"},
        {manifestWith(R"([{"id":"a","label":"L","type":"string","value":"x","minimum":null}])"), "只有数值参数可以设置范围"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseFailure(c.manifest), q(c.failure)) << test::compactText(c.manifest);
}

TEST(PythonStrategyProject, ValidParametersGiveTheirValues)
{
    const PythonStrategyProject project = PythonStrategyProject::parse(manifestWith(
        R"([{"id":"size","label":"Size","type":"decimal","value":"0.10","minimum":"0.01","maximum":"1"},)"
        R"({"id":"n","label":"N","type":"integer","value":"-9007199254740991","minimum":"-9007199254740991.0"},)"
        R"({"id":"on","label":"On","type":"boolean","value":false},{"id":"s","label":"S","type":"string","value":"x"}])"));
    // A decimal keeps its text, so 0.10 does not lose its last zero, while an integer turns into a
    // JSON number. The bound -9007199254740991.0 is taken although an integer value such as 20.0
    // is refused: a bound has to be whole, but may be written with a point.
    EXPECT_EQ(test::compactText(project.values()), R"({"size":"0.10","n":-9007199254740991,"on":false,"s":"x"})");
    const JsonArray replaced{JsonObject{{q("id"), "k"}, {q("label"), "K"}, {q("type"), "integer"}, {q("value"), "3"}}};
    EXPECT_EQ(project.withParameters(replaced).parameters(), replaced);
    EXPECT_THROW(project.withParameters(JsonArray{1}), FormatException);
}

TEST(StrategyCodeProject, RestoreAcceptsOnlyWholeValidMaps)
{
    // Null gives the sample files, while an empty object is refused below, so the two are not
    // interchangeable.
    EXPECT_EQ(StrategyCodeProject::restore(JsonValue()), StrategyCodeProject::sampleWorkspace());
    JsonObject many{{q("strategy.py"), ""}};
    for (int i = 0; i < 40; ++i)
        many.insert(QStringLiteral("m%1.py").arg(i), "");
    const JsonObject valid{{q("strategy.py"), "x"}, {q("modules/risk.py"), ""}};
    // Adds one entry to a copy of the valid map. Since that map is accepted at the end of the
    // test, a refusal can only come from the added path or text.
    const auto with = [&valid](const char *path, JsonValue text) {
        JsonObject files = valid;
        files.insert(q(path), std::move(text));
        return files;
    };
    const JsonValue invalid[] = {JsonObject{}, JsonObject{{q("main.py"), ""}}, many, with("../a.py", ""),
                                 with("a//b.py", ""), with("a.exe", ""), with("b.py", 1), JsonArray{},
                                 with("big.txt", QString(500001, u'x'))};
    for (const JsonValue &files : invalid)
        EXPECT_THROW(StrategyCodeProject::restore(files), FormatException) << test::compactText(files).substr(0, 80);
    EXPECT_EQ(StrategyCodeProject::restore(valid), valid);
}

TEST(StrategyCodeProject, PathRules)
{
    for (const char *path : {"modules/risk.py", "_private.md", "a-b/c.d.yml"})
        EXPECT_TRUE(StrategyCodeProject::validPath(q(path))) << path;
    for (const char *path : {"1a.py", ".hidden.py", "/abs.py", "a b.py", "a/./b.py", "a/../b.py", "a.PY"})
        EXPECT_FALSE(StrategyCodeProject::validPath(q(path))) << path;
    // The extension counts towards the length: 117 letters and .py make 120 characters and pass,
    // 118 make 121 and fail.
    EXPECT_TRUE(StrategyCodeProject::validPath(QString(117, u'a') + q(".py")));
    EXPECT_FALSE(StrategyCodeProject::validPath(QString(118, u'a') + q(".py")));
}

TEST(StrategyCodeProject, FormatWhitespaceKeepsTripleQuotedTextAsItIs)
{
    // Lines that begin inside a triple-quoted string stay as they are.
    const QString source = q("def f():  \r\n    x = 1\t\n    doc = \"\"\"kept  \n  also kept  \n\"\"\"  \n    y = '''one line'''   ");
    // A line holding a quote keeps its trailing blanks too.
    EXPECT_EQ(StrategyCodeProject::formatWhitespace(source),
              q("def f():\n    x = 1\n    doc = \"\"\"kept  \n  also kept  \n\"\"\"  \n    y = '''one line'''   \n"));
    // The text above gains a final line feed. One that already ends with it must come back
    // unchanged, or repeated formatting would keep adding lines.
    EXPECT_EQ(StrategyCodeProject::formatWhitespace(q("pass\n")), q("pass\n"));
}

} // namespace
} // namespace tavrin
