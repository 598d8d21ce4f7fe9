#include "app/modules/home/workbench/strategy/strategy_operations.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"

namespace tavrin {
namespace {

QStringList texts(const JsonValue &list)
{
    QStringList result;
    for (const JsonValue &item : list.toArray())
        result.append(item.toString());
    return result;
}

// Each case builds a graph with fixture operations and states the whole
// ordered issue list; the cases together reach every issue text.
TEST(CompositionIssues, EachCaseGivesItsOrderedIssueList)
{
    const JsonValue cases = Json::parse(QByteArrayView(test::readData(QStringLiteral("strategy/issues.json"))));
    for (const JsonValue &item : cases.asArray()) {
        const JsonObject c = item.asObject();
        SCOPED_TRACE(c.value(u"case").toString().toStdString());
        StrategyComposition document = test::fixtureGraph(c.value(u"graph").toString());
        test::runOperations(document, c.value(u"setup").toArray());
        EXPECT_EQ(document.issues(), texts(c.value(u"issues")));
        if (c.contains(u"protection")) {
            EXPECT_EQ(document.protectionIssues(), texts(c.value(u"protection")));
        }
        // Reading the issues changes nothing.
        const QByteArray stored = Json::compact(document.toJson());
        document.issues();
        EXPECT_EQ(Json::compact(document.toJson()), stored);
    }
}

} // namespace
} // namespace tavrin
