#include "app/modules/home/workbench/strategy/document/composition_type_error.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/strategy_operations.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"

namespace tavrin {
namespace {

// The refusal of one operation: its kind and its user text.
struct Refusal {
    QString kind;
    QString message;
};

Refusal refusalOf(StrategyComposition &document, const JsonObject &operation)
{
    try {
        const JsonValue returned = test::runOperation(document, operation);
        return {QStringLiteral("returned"), returned.toString()};
    } catch (const StateError &failure) {
        return {QStringLiteral("StateError"), failure.message()};
    } catch (const FormatException &failure) {
        return {QStringLiteral("FormatException"), failure.message()};
    } catch (const ArgumentError &failure) {
        return {QStringLiteral("ArgumentError"), failure.message()};
    } catch (const CompositionTypeError &failure) {
        return {QStringLiteral("TypeError"), QString()};
    }
}

// Every refusal text of the model, each reached from a fixture graph; a
// refused operation leaves the document, its revision and both history
// stacks exactly as they were, including refusals raised inside a change.
TEST(CompositionRefusals, EveryRefusalLeavesTheDocumentAsItWas)
{
    const JsonValue cases = Json::parse(QByteArrayView(test::readData(QStringLiteral("strategy/refusals.json"))));
    for (const JsonValue &item : cases.asArray()) {
        const JsonObject c = item.asObject();
        SCOPED_TRACE(c.value(u"case").toString().toStdString());
        StrategyComposition document = test::fixtureGraph(c.value(u"graph").toString());
        test::runOperations(document, c.value(u"setup").toArray());
        if (!document.hasPendingSource()) {
            // A redo step on hand, so that a refusal that empties the redo
            // stack shows as well as one that leaves an undo step behind.
            CompositionContextConfiguration::configure(document, QStringLiteral("redoProbe"), QStringLiteral("1"));
            document.undo();
        }
        const test::DocumentImage before(document);
        const QByteArray content = Json::compact(document.semantic());
        const QString kind = c.value(u"error").toString();

        const Refusal refusal = refusalOf(document, c.value(u"op").toObject());
        const bool sourceView = kind == u"sourceError";
        EXPECT_EQ(refusal.kind, sourceView ? QStringLiteral("returned") : kind);
        EXPECT_EQ(refusal.message, c.value(u"message").toString());
        if (sourceView) {
            // A refused source keeps the text and reports the failure; the
            // content and history stay.
            EXPECT_EQ(document.sourceError(), refusal.message);
            EXPECT_EQ(Json::compact(document.semantic()), content);
            EXPECT_EQ(document.undoStack(), before.undo);
            EXPECT_EQ(document.redoStack(), before.redo);
        } else {
            EXPECT_TRUE(test::DocumentImage(document) == before) << "the refusal changed the document";
        }
    }
}

} // namespace
} // namespace tavrin
