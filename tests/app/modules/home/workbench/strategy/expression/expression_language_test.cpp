/*
 * Feeds function bodies to the expression lexer and parser and compares types, trees and error
 * texts with the tables in a shared JSON file. The parser gets a body together with a map of input
 * names to types, and it reports a refusal by throwing FormatException. Compiling a
 * CompositionFunction adds checks of the signature around the parser. Exact limits are tested with
 * bodies built in code, one at the limit and one just past it.
 */
#include "app/modules/home/workbench/strategy/expression/expression_lexer.h"
#include "app/modules/home/workbench/strategy/expression/expression_parser.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"

namespace tavrin {
namespace {

using test::q;

struct ExpressionTable {
    CompositionTextMap inputs;
    JsonObject json;
};

// Reads the file anew for each test and turns its inputs object into the map the parser takes, so
// that all tables are parsed against the same names.
ExpressionTable table()
{
    const JsonObject json = Json::parse(QByteArrayView(test::readData(QStringLiteral("strategy/expressions.json")))).asObject();
    ExpressionTable table{{}, json};
    for (const JsonMember &member : json.value(u"inputs").toObject())
        table.inputs.insert(member.key, member.value.asString());
    return table;
}

// Gives the message of the refusal, or an empty text if the body parses. An expected empty text
// therefore means that the body must be accepted.
QString failureOf(const QString &body, const CompositionTextMap &inputs)
{
    try {
        ExpressionParser(body, inputs).parse();
        return {};
    } catch (const FormatException &failure) {
        return failure.message();
    }
}

TEST(ExpressionLanguage, TypesAndTreesOfValidBodies)
{
    const ExpressionTable t = table();
    for (const JsonValue &item : t.json.value(u"valid").toArray()) {
        const QString body = item.asObject().value(u"body").asString();
        SCOPED_TRACE(body.toStdString());
        JsonObject root;
        // A throw here ends the whole test, because there would be no root to look at. The trace
        // above names the body that caused it.
        ASSERT_NO_THROW(root = ExpressionParser(body, t.inputs).parse());
        EXPECT_EQ(root.value(u"type").toString(), item.asObject().value(u"type").asString());
        // The tree is optional in the table; without it only the result type is checked.
        if (item.asObject().contains(u"tree")) {
            EXPECT_EQ(test::compactText(root), test::compactText(item.asObject().value(u"tree")));
        }
    }
}

TEST(ExpressionLanguage, MalformedBodiesAreRefusedWithTheirMessages)
{
    const ExpressionTable t = table();
    for (const JsonValue &item : t.json.value(u"invalid").toArray()) {
        const QString body = item.asObject().value(u"body").asString();
        EXPECT_EQ(failureOf(body, t.inputs), item.asObject().value(u"error").asString()) << body.toStdString();
    }
}

TEST(ExpressionLanguage, CompilingChecksTheSignatureFirst)
{
    const ExpressionTable t = table();
    for (const JsonValue &item : t.json.value(u"functions").toArray()) {
        const CompositionFunction function = CompositionFunction::fromJson(item.asObject().value(u"function").asObject());
        // Stays empty if compile succeeds, so valid and refused functions go through the same
        // comparison.
        QString error;
        try {
            function.compile();
        } catch (const FormatException &failure) {
            error = failure.message();
        }
        EXPECT_EQ(error, item.asObject().value(u"error").toString()) << function.body.toStdString();
    }
    CompositionFunction wide{QStringLiteral("f"), QStringLiteral("F"), {}, QStringLiteral("price"), QStringLiteral("x0")};
    // Inputs x0 to x16 make 17, which is refused. Removing x16 leaves 16, which compiles, so the
    // number of inputs was the only obstacle.
    for (int i = 0; i < 17; ++i)
        wide.inputs.insert(QStringLiteral("x%1").arg(i), QStringLiteral("price"));
    EXPECT_THROW(wide.compile(), FormatException);
    wide.inputs.remove(u"x16");
    EXPECT_EQ(wide.compile().value(u"name").toString(), u"x0");
}

TEST(ExpressionLanguage, LimitsOfLengthTokensAndNesting)
{
    const ExpressionTable t = table();
    // The operand takes a level of its own: 63 brackets and p make 64 and pass, 64 brackets make
    // 65 and fail. Minus signs in front of an operand count in the same way.
    EXPECT_EQ(failureOf(QString(63, QLatin1Char('(')) + QStringLiteral("p") + QString(63, QLatin1Char(')')), t.inputs), QString());
    EXPECT_EQ(failureOf(QString(64, QLatin1Char('(')) + QStringLiteral("p") + QString(64, QLatin1Char(')')), t.inputs),
              q("函数嵌套超过 64 层"));
    EXPECT_EQ(failureOf(QStringLiteral("-").repeated(63) + QStringLiteral("p"), t.inputs), QString());
    EXPECT_EQ(failureOf(QStringLiteral("-").repeated(64) + QStringLiteral("p"), t.inputs), q("函数嵌套超过 64 层"));

    const QString sum1024 = QStringLiteral("r") + QStringLiteral("+r").repeated(1023); // 2047 tokens
    EXPECT_EQ(failureOf(sum1024, t.inputs), QString());
    // The sum has 1 + 2 * 1023 = 2047 tokens, and the trailing minus makes 2048. That body is no
    // complete expression, so the lexer is asked directly. Adding "+r" instead gives 2049 tokens,
    // one too many.
    EXPECT_EQ(ExpressionLexer::tokenize(sum1024 + QStringLiteral("-")).size(), 2048);
    EXPECT_EQ(failureOf(sum1024 + QStringLiteral("+r"), t.inputs), q("表达式为空、过长或有非法字符"));

    // One letter and 8191 spaces are 8192 characters. Spaces yield no tokens but count towards the
    // length, so one more is refused.
    const QString longest = QStringLiteral("r") + QString(8191, QLatin1Char(' '));
    EXPECT_EQ(failureOf(longest, t.inputs), QString());
    EXPECT_EQ(failureOf(longest + QLatin1Char(' '), t.inputs), q("函数表达式超过 8192 字符"));
}

TEST(ExpressionLanguage, SignatureIsCompactJsonOfInputsAndOutput)
{
    const CompositionFunction function{QStringLiteral("spread"), QStringLiteral("价差"),
                                       {{QStringLiteral("b"), QStringLiteral("price")}, {QStringLiteral("a"), QStringLiteral("price")}},
                                       QStringLiteral("price"), QStringLiteral("a - b")};
    // The inputs keep the order in which they were given, b before a. Id, label and body do not
    // appear in the signature.
    EXPECT_EQ(function.signature(), q(R"({"inputs":{"b":"price","a":"price"},"outputType":"price"})"));
}

} // namespace
} // namespace tavrin
