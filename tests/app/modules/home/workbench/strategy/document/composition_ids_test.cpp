#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/document/composition_ids.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/functions/composition_function_editing.h"
#include "app/modules/home/workbench/strategy/layout/composition_auto_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <utility>

namespace tavrin {
namespace {

// A node id and a port name are made from their text only when the caller
// says which one it means, and one is never taken for the other.
static_assert(!std::is_convertible_v<QString, CompositionNodeId>);
static_assert(!std::is_convertible_v<QString, CompositionPortId>);
static_assert(!std::is_constructible_v<CompositionNodeId, CompositionPortId>);
static_assert(!std::is_constructible_v<CompositionPortId, CompositionNodeId>);

template <typename... Ends>
constexpr bool wires = requires(StrategyComposition &document, Ends... ends) {
    CompositionWireEditing::connect(document, ends...);
};
static_assert(wires<CompositionNodeId, CompositionPortId, CompositionNodeId, CompositionPortId>);
static_assert(!wires<QString, QString, QString, QString>);
static_assert(!wires<CompositionPortId, CompositionNodeId, CompositionPortId, CompositionNodeId>);
static_assert(!wires<CompositionNodeId, CompositionNodeId, CompositionPortId, CompositionPortId>);

// Parameter and function ids are kinds of their own as well: an edit cannot
// be handed a bare text, a node id or the other kind for them.
static_assert(!std::is_convertible_v<QString, CompositionParameterId>);
static_assert(!std::is_convertible_v<QString, CompositionFunctionId>);
static_assert(!std::is_constructible_v<CompositionParameterId, CompositionFunctionId>);
static_assert(!std::is_constructible_v<CompositionFunctionId, CompositionNodeId>);

template <typename Id>
constexpr bool removesParameter = requires(StrategyComposition &document, Id id) {
    CompositionParameterEditing::removeParameter(document, id);
};
static_assert(removesParameter<CompositionParameterId>);
static_assert(!removesParameter<QString>);
static_assert(!removesParameter<CompositionFunctionId>);

template <typename Node, typename Function>
constexpr bool bindsFunction = requires(StrategyComposition &document, Node node, Function function) {
    CompositionFunctionEditing::bindFunction(document, node, function);
};
static_assert(bindsFunction<CompositionNodeId, CompositionFunctionId>);
static_assert(!bindsFunction<CompositionNodeId, QString>);
static_assert(!bindsFunction<CompositionFunctionId, CompositionNodeId>);

// A new node comes back as a node id, ready for the next edit, and is not
// taken for a port or a bare text.
static_assert(std::is_same_v<decltype(CompositionNodeEditing::add(std::declval<StrategyComposition &>(), QString())),
                             CompositionNodeId>);
static_assert(std::is_same_v<decltype(CompositionFunctionEditing::addFunctionNode(
                                 std::declval<StrategyComposition &>(), std::declval<CompositionFunctionId>())),
                             CompositionNodeId>);
static_assert(!std::is_convertible_v<CompositionNodeId, QString>);

// Node places are view state: a move or a layout tells the listeners once and
// records nothing, and a move of a node that is not there tells no one.
TEST(CompositionPlaces, MovesAndLayoutsAreToldOnceAndNotRecorded)
{
    struct Case {
        const char *name;
        std::function<void(StrategyComposition &, const QString &bars)> place;
        int told;
        bool barsMoved;
    };
    const QList<Case> cases = {
        {"move", [](StrategyComposition &d, const QString &bars) {
             CompositionNodeEditing::move(d, CompositionNodeId(bars), CompositionPoint{500, 400});
         }, 1, true},
        {"move of a missing node", [](StrategyComposition &d, const QString &) {
             CompositionNodeEditing::move(d, CompositionNodeId(QStringLiteral("gone_1")), CompositionPoint{500, 400});
         }, 0, false},
        {"automatic layout", [](StrategyComposition &d, const QString &) { CompositionAutoLayout::autoLayout(d); }, 1,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StrategyComposition document;
        const QString bars = CompositionNodeEditing::add(document, QStringLiteral("bars")).text();
        const QString ema = CompositionNodeEditing::add(document, QStringLiteral("ema")).text();
        ASSERT_FALSE(CompositionWireEditing::connect(document, CompositionNodeId(bars), CompositionPortId(QStringLiteral("close")),
                                                     CompositionNodeId(ema), CompositionPortId(QStringLiteral("price"))));
        CompositionNodeEditing::move(document, CompositionNodeId(bars), CompositionPoint{-300, -300});
        const CompositionPoint before = document.node(bars)->position;
        const qint64 revision = document.revision();
        const qsizetype recorded = document.undoStack().size();
        int told = 0;
        const Subscription watch = document.subscribe([&told] { ++told; });

        c.place(document, bars);

        EXPECT_EQ(told, c.told);
        EXPECT_EQ(document.revision(), revision);
        EXPECT_EQ(document.undoStack().size(), recorded);
        EXPECT_EQ(document.node(bars)->position != before, c.barsMoved);
        EXPECT_EQ(document.wires().size(), 1);
    }
}

} // namespace
} // namespace tavrin
