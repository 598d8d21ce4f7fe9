/*
 * Fills a composition with a ready-made moving average crossover. Small helpers build the
 * parameters, nodes and wires, and loadExample puts them into the state within a single change.
 * The parts refer to each other by text ids, so an id renamed in one list has to be renamed in the
 * others and in the selection.
 */
#include "app/modules/home/workbench/strategy/layout/composition_example.h"

#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"

namespace tavrin {
namespace {

CompositionParameter period(const QString &id, const QString &label, const QString &value, const QString &maximum)
{
    return CompositionParameter{id, label, QStringLiteral("integer"), value, QStringLiteral("1"), maximum,
                                QStringLiteral("1"), true};
}

CompositionNode exampleNode(const QString &id, const QString &kind, CompositionPoint position,
                            const CompositionTextMap &settings = {}, const QString &label = {})
{
    return CompositionNode::fromCatalogue(id, kind, position, settings, label);
}

// Takes UTF-16 literals so that the wire table below stays short; fromUtf16 copies them into
// strings of their own.
CompositionWire wire(const char16_t *from, const char16_t *output, const char16_t *to, const char16_t *input)
{
    return CompositionWire{QString::fromUtf16(from), QString::fromUtf16(output), QString::fromUtf16(to),
                           QString::fromUtf16(input)};
}

CompositionNode average(const QString &id, CompositionPoint position, const QString &parameter, const QString &label)
{
    // The label is also kept as a setting of its own, which the catalogue
    // does not list and which therefore travels in the portable form.
    return exampleNode(id, QStringLiteral("ema"), position,
                       {{QStringLiteral("period"), QLatin1Char('$') + parameter}, {QStringLiteral("label"), label}},
                       label);
}

} // namespace

void CompositionExample::loadExample(StrategyComposition &document)
{
    // All assignments happen inside one change call, so the lists and the selection are replaced
    // together.
    document.change([](CompositionState &state) {
        CompositionContent &content = state.content;
        // These ids are the ones the averages name: "$fast_period" in a period setting resolves to
        // 20, "$slow_period" to 60.
        content.parameters = {
            period(QStringLiteral("fast_period"), QStringLiteral("快线周期"), QStringLiteral("20"), QStringLiteral("100")),
            period(QStringLiteral("slow_period"), QStringLiteral("慢线周期"), QStringLiteral("60"), QStringLiteral("250")),
        };
        // Four columns from left to right follow the dataflow, with the fast and entry branch
        // above and the slow and exit branch below.
        content.nodes = {
            exampleNode(QStringLiteral("bars"), QStringLiteral("bars"), {40, 140}),
            average(QStringLiteral("fast"), {340, 50}, QStringLiteral("fast_period"), QStringLiteral("EMA 快线")),
            average(QStringLiteral("slow"), {340, 290}, QStringLiteral("slow_period"), QStringLiteral("EMA 慢线")),
            exampleNode(QStringLiteral("up"), QStringLiteral("crossUp"), {650, 50}),
            exampleNode(QStringLiteral("down"), QStringLiteral("crossDown"), {650, 290}),
            exampleNode(QStringLiteral("entry"), QStringLiteral("entry"), {960, 50}),
            exampleNode(QStringLiteral("exit"), QStringLiteral("exit"), {960, 290}),
        };
        // Both crossing nodes get the fast average on "a" and the slow one on "b". The direction
        // therefore comes from the node kind alone, and swapping the inputs of one would reverse
        // its signal.
        content.wires = {
            wire(u"bars", u"close", u"fast", u"price"), wire(u"bars", u"close", u"slow", u"price"),
            wire(u"fast", u"value", u"up", u"a"),       wire(u"slow", u"value", u"up", u"b"),
            wire(u"fast", u"value", u"down", u"a"),     wire(u"slow", u"value", u"down", u"b"),
            wire(u"up", u"result", u"entry", u"condition"), wire(u"down", u"result", u"exit", u"condition"),
        };
        // Has to be the id of a node in the list above.
        state.selected = QStringLiteral("fast");
    });
}

} // namespace tavrin
