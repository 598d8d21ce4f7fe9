/*
 * Checks which cards can keep their texts after an edit, by comparing the document's content
 * before and after it. One document goes through a table of edits in order, and each row names the
 * cards expected to change; the test turns that into the set of kept cards and compares it with
 * the function's result.
 */
#include "app/modules/home/widgets/quant/controllers/composition_changed_cards.h"

#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

// A chain bars → EMA → crossing ← SMA, the crossing feeding an entry, and
// an unrelated MACD whose card lists only its wired outputs. The edits
// follow one another; each names the cards whose texts must be made again,
// and every other card is kept.
TEST(CompositionKeptCards, AnEditChangesItsNodesAndWhatTheyFeed)
{
    // The crossDown node stays unwired until a later case connects the MACD to it, so that the
    // first use of an output can be tested.
    StrategyComposition document(QStringLiteral("project_cards"));
    const QString bars = CompositionNodeEditing::add(document, QStringLiteral("bars")).text();
    const QString ema = CompositionNodeEditing::add(document, QStringLiteral("ema")).text();
    const QString sma = CompositionNodeEditing::add(document, QStringLiteral("sma")).text();
    const QString up = CompositionNodeEditing::add(document, QStringLiteral("crossUp")).text();
    const QString entry = CompositionNodeEditing::add(document, QStringLiteral("entry")).text();
    const QString macd = CompositionNodeEditing::add(document, QStringLiteral("macd")).text();
    const QString down = CompositionNodeEditing::add(document, QStringLiteral("crossDown")).text();
    CompositionWireEditing::connect(document, CompositionNodeId(bars), CompositionPortId(QStringLiteral("close")),
                                    CompositionNodeId(ema), CompositionPortId(QStringLiteral("price")));
    CompositionWireEditing::connect(document, CompositionNodeId(bars), CompositionPortId(QStringLiteral("close")),
                                    CompositionNodeId(sma), CompositionPortId(QStringLiteral("price")));
    CompositionWireEditing::connect(document, CompositionNodeId(ema), CompositionPortId(QStringLiteral("value")),
                                    CompositionNodeId(up), CompositionPortId(QStringLiteral("a")));
    CompositionWireEditing::connect(document, CompositionNodeId(sma), CompositionPortId(QStringLiteral("value")),
                                    CompositionNodeId(up), CompositionPortId(QStringLiteral("b")));
    CompositionWireEditing::connect(document, CompositionNodeId(up), CompositionPortId(QStringLiteral("result")),
                                    CompositionNodeId(entry), CompositionPortId(QStringLiteral("condition")));
    using Ids = QSet<QString>;
    struct Case {
        const char *name;
        std::function<void()> edit;
        // An empty set means that every card is kept, while an empty optional means that the
        // function gives no set at all. The two must not be confused.
        std::optional<Ids> changed;
        // The node the edit adds is changed as well.
        bool withAdded = false;
    };
    // The order matters, since every edit starts from the document the previous one left. Once the
    // wire from the crossing to the entry is gone, removing bars no longer reaches the entry.
    const Case cases[] = {
        {"a card moved",
         [&] {
             CompositionNodeEditing::move(document, CompositionNodeId(ema), CompositionPoint{400, 300});
         },
         Ids{}},
        {"a source renamed",
         [&] {
             CompositionNodeEditing::updateNode(document, CompositionNodeId(ema), QStringLiteral("label"),
                                                QStringLiteral("Fast"));
         },
         Ids{ema, up, entry}},
        {"a setting typed",
         [&] {
             CompositionNodeEditing::updateNode(document, CompositionNodeId(sma), QStringLiteral("period"),
                                                QStringLiteral("30"));
         },
         Ids{sma, up, entry}},
        {"a wire removed",
         [&] {
             CompositionWireEditing::disconnect(
                 document, CompositionWireId{CompositionNodeId(entry), CompositionPortId(QStringLiteral("condition"))});
         },
         Ids{up, entry}},
        {"an output wired for the first time",
         [&] {
             CompositionWireEditing::connect(document, CompositionNodeId(macd),
                                             CompositionPortId(QStringLiteral("line")), CompositionNodeId(down),
                                             CompositionPortId(QStringLiteral("a")));
         },
         Ids{macd, down}},
        {"a node added alone", [&] { CompositionNodeEditing::add(document, QStringLiteral("exit")); }, Ids{}, true},
        {"the first source removed", [&] { CompositionNodeEditing::remove(document, CompositionNodeId(bars)); },
         Ids{ema, sma, up}},
        {"a parameter added", [&] { CompositionParameterEditing::addParameter(document); }, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A copy taken before the edit; a reference could show the edited content on both sides of
        // the comparison.
        const CompositionContent before = document.content();
        c.edit();
        std::optional<Ids> kept;
        // The expected set starts with every node present after the edit and loses the changed
        // ones. For the renamed EMA that leaves bars, sma, macd and down.
        if (c.changed) {
            kept.emplace();
            for (const CompositionNode &node : document.nodes())
                kept->insert(node.id);
            kept->subtract(*c.changed);
            if (c.withAdded)
                kept->remove(document.nodes().last().id);
        }
        EXPECT_EQ(compositionKeptCards(before, document.content()), kept);
    }
}

} // namespace
} // namespace tavrin
