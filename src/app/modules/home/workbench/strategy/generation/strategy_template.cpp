/*
 * Turns a built-in template id into a full composition and wraps it in a new draft. instantiate()
 * lays down the part that all templates share, addTemplateContent() adds the indicators,
 * parameters and wires of the chosen one, and the result passes through its stored JSON form into
 * a StrategyComposition. The two parts meet only through node ids and input names given as text:
 * "bars", "up" and "down" are created in the one and wired in the other, so a rename has to be
 * made in both.
 */
#include "app/modules/home/workbench/strategy/generation/strategy_template.h"

#include "app/modules/home/workbench/strategy/document/composition_json.h"
#include "app/modules/home/workbench/strategy/document/composition_project_id.h"
#include "app/modules/home/workbench/strategy/document/default_composition_context.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

// Without a length, fromUtf16 reads up to the terminating zero, so the text must be
// zero-terminated, as the literals passed here are.
QString u16(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Only the minimum differs in the numeric limits: "1" for the lengths and "-500" for the levels.
// The last three values are the same for every template parameter.
CompositionParameter templateParameter(const char16_t *id, const char16_t *label, const char16_t *type,
                                       const char16_t *value, const char16_t *minimum)
{
    return CompositionParameter{u16(id), u16(label),          u16(type), u16(value),
                                u16(minimum), QStringLiteral("500"), QStringLiteral("1"), false};
}

// The arguments follow the signal: source node and its output, then target node and its input.
CompositionWire templateWire(const char16_t *from, const char16_t *output, const char16_t *to, const char16_t *input)
{
    return CompositionWire{u16(from), u16(output), u16(to), u16(input)};
}

CompositionNode templateNode(const char16_t *id, const char16_t *kind, double x, double y,
                             const CompositionTextMap &settings = {})
{
    return CompositionNode::fromCatalogue(u16(id), u16(kind), {x, y}, settings);
}

CompositionTextMap settingsOf(std::initializer_list<std::pair<const char16_t *, const char16_t *>> entries)
{
    CompositionTextMap settings;
    for (const auto &[key, value] : entries)
        settings.insert(u16(key), u16(value));
    return settings;
}

// The entry and exit levels that the "rsi" and "cci" templates compare.
void addLevels(CompositionContent &content, const char16_t *entry, const char16_t *exit)
{
    // The minimum has to lie below zero, since "cci" enters at -100.
    content.parameters.append(templateParameter(u"entry_level", u"Entry Level", u"ratio", entry, u"-500"));
    content.parameters.append(templateParameter(u"exit_level", u"Exit Level", u"ratio", exit, u"-500"));
    // The parameter and its node share one id but are separate entries: the "parameter" setting
    // names the parameter, while wires name the node. The id stands here without the "$" that the
    // indicator settings put before it.
    content.nodes.append(templateNode(u"entry_level", u"parameter", 340, 430, settingsOf({{u"parameter", u"entry_level"}})));
    content.nodes.append(templateNode(u"exit_level", u"parameter", 340, 620, settingsOf({{u"parameter", u"exit_level"}})));
}

// One indicator whose output feeds both crosses on their "a" inputs, and
// two more outputs (or the levels) on their "b" inputs.
void addCrossWires(CompositionContent &content, const char16_t *aFrom, const char16_t *aOutput,
                   const char16_t *upFrom, const char16_t *upOutput, const char16_t *downFrom,
                   const char16_t *downOutput)
{
    // For "rsi" and "cci" the two "b" inputs get different levels, entry_level for up and
    // exit_level for down. For "kdj" both get the same output "d", and only the kinds of the two
    // cross nodes tell entry from exit.
    content.wires.append(templateWire(aFrom, aOutput, u"up", u"a"));
    content.wires.append(templateWire(aFrom, aOutput, u"down", u"a"));
    content.wires.append(templateWire(upFrom, upOutput, u"up", u"b"));
    content.wires.append(templateWire(downFrom, downOutput, u"down", u"b"));
}

// Searches for the cross nodes by id, so they must already be in the content. "rsi", "cci" and
// "kdj" call this because they compare plain indicator numbers; the other templates leave the type
// as the node was created.
void compareRatios(CompositionContent &content)
{
    for (CompositionNode &node : content.nodes)
        if (node.id == u"up" || node.id == u"down")
            node.settings.insert(QStringLiteral("type"), QStringLiteral("ratio"));
}

// The template's own parameters, nodes and wires.
void addTemplateContent(const QString &id, CompositionContent &content)
{
    const auto integer = [](const char16_t *pid, const char16_t *label, const char16_t *value) {
        return templateParameter(pid, label, u"integer", value, u"1");
    };
    // Expects the template's node to be called "indicator". "ema" has two nodes with other ids and
    // wires the close to them itself.
    const auto priceIntoIndicator = [&content] {
        content.wires.append(templateWire(u"bars", u"close", u"indicator", u"price"));
    };
    if (id == u"macd") {
        content.parameters += {integer(u"fast", u"Fast Length", u"12"), integer(u"slow", u"Slow Length", u"26"),
                               integer(u"signal", u"Signal Length", u"9")};
        // "$fast" goes with the parameter "fast" added just above, and likewise for the other two,
        // so the ids must agree.
        content.nodes.append(templateNode(u"indicator", u"macd", 340, 170,
                                          settingsOf({{u"fast", u"$fast"}, {u"slow", u"$slow"}, {u"signal", u"$signal"}})));
        priceIntoIndicator();
        // Both crosses compare the same two lines of one node. Crossing upward leads to the entry
        // and crossing downward to the exit through the wires laid in instantiate().
        content.wires += {templateWire(u"indicator", u"macd_line", u"up", u"a"),
                          templateWire(u"indicator", u"signal_line", u"up", u"b"),
                          templateWire(u"indicator", u"macd_line", u"down", u"a"),
                          templateWire(u"indicator", u"signal_line", u"down", u"b")};
    } else if (id == u"ema") {
        content.parameters += {integer(u"fast", u"Fast Length", u"7"), integer(u"slow", u"Slow Length", u"25")};
        // "fast" and "slow" each name a parameter and a node here: "$fast" in the settings means
        // the parameter, "fast" in the wires the node. instantiate() also selects the node "fast"
        // for this template.
        content.nodes.append(templateNode(u"fast", u"MA", 340, 40, settingsOf({{u"type", u"ema"}, {u"length", u"$fast"}})));
        content.nodes.append(templateNode(u"slow", u"MA", 340, 300, settingsOf({{u"type", u"ema"}, {u"length", u"$slow"}})));
        content.wires += {templateWire(u"bars", u"close", u"fast", u"price"),
                          templateWire(u"bars", u"close", u"slow", u"price"),
                          templateWire(u"fast", u"value", u"up", u"a"), templateWire(u"slow", u"value", u"up", u"b"),
                          templateWire(u"fast", u"value", u"down", u"a"),
                          templateWire(u"slow", u"value", u"down", u"b")};
    } else if (id == u"boll") {
        content.parameters.append(integer(u"length", u"Length", u"20"));
        content.nodes.append(templateNode(u"indicator", u"BOLL", 340, 170, settingsOf({{u"length", u"$length"}})));
        priceIntoIndicator();
        // The price itself is compared here, against a different band for each side: the close
        // rising through the upper band enters, and the close falling through the middle band
        // exits.
        content.wires += {templateWire(u"bars", u"close", u"up", u"a"), templateWire(u"bars", u"close", u"down", u"a"),
                          templateWire(u"indicator", u"upper", u"up", u"b"),
                          templateWire(u"indicator", u"middle", u"down", u"b")};
    } else if (id == u"rsi" || id == u"cci") {
        // The two templates share their structure and differ in names and numbers: the length
        // setting is "period" for rsi and "length" for cci, and the output is "value" or "cci". So
        // rsi runs with length 14 and levels 30 and 70, cci with 20 and levels -100 and 100.
        const bool rsi = id == u"rsi";
        content.parameters.append(integer(u"length", u"Length", rsi ? u"14" : u"20"));
        content.nodes.append(templateNode(u"indicator", rsi ? u"rsi" : u"cci", 340, 170,
                                          settingsOf({{rsi ? u"period" : u"length", u"$length"}})));
        addLevels(content, rsi ? u"30" : u"-100", rsi ? u"70" : u"100");
        priceIntoIndicator();
        addCrossWires(content, u"indicator", rsi ? u"value" : u"cci", u"entry_level", u"value", u"exit_level", u"value");
        compareRatios(content);
    } else if (id == u"kdj") {
        content.parameters.append(integer(u"length", u"Length", u"9"));
        content.nodes.append(templateNode(u"indicator", u"kdj", 340, 170, settingsOf({{u"length", u"$length"}})));
        priceIntoIndicator();
        addCrossWires(content, u"indicator", u"k", u"indicator", u"d", u"indicator", u"d");
        compareRatios(content);
    } else {
        // Reached before a draft exists, so the half-built content is simply dropped with the
        // caller's locals.
        throw StateError(QStringLiteral("Unknown strategy template: ") + id);
    }
}

} // namespace

// The list is built on the first call and then shared, so the reference stays valid. Each id needs
// a branch in addTemplateContent(). The summaries and rules repeat its default values as text,
// such as 12 / 26 / 9 for "macd", so a changed default has to be changed here too.
const QList<StrategyTemplate> &StrategyTemplate::all()
{
    static const QList<StrategyTemplate> templates{
        {u16(u"macd"), u16(u"MACD 交叉"), u16(u"趋势"), u16(u"MACD 12 / 26 / 9 · EMA · Histogram 1×"),
         u16(u"MACD Line 上穿 Signal Line，空仓开多"), u16(u"MACD Line 下穿 Signal Line，平多")},
        {u16(u"rsi"), u16(u"RSI 区间回归"), u16(u"均值回归"), u16(u"RSI 14 · 30 / 70"), u16(u"RSI 上穿 30，空仓开多"),
         u16(u"RSI 下穿 70，平多")},
        {u16(u"ema"), u16(u"双 EMA 趋势"), u16(u"趋势"), u16(u"EMA 7 / 25 · Close"), u16(u"EMA 7 上穿 EMA 25，空仓开多"),
         u16(u"EMA 7 下穿 EMA 25，平多")},
        {u16(u"boll"), u16(u"Bollinger Bands 突破"), u16(u"突破"), u16(u"BOLL 20 · SMA · 2×"),
         u16(u"收盘价上穿上轨，空仓开多"), u16(u"收盘价下穿中轨，平多")},
        {u16(u"kdj"), u16(u"KDJ 交叉"), u16(u"趋势"), u16(u"KDJ 9 / 3 / 3 · SMMA"), u16(u"K 上穿 D，空仓开多"),
         u16(u"K 下穿 D，平多")},
        {u16(u"cci"), u16(u"CCI 区间回归"), u16(u"均值回归"), u16(u"CCI 20 · HLC3 · −100 / 100"),
         u16(u"CCI 上穿 −100，空仓开多"), u16(u"CCI 下穿 100，平多")},
    };
    return templates;
}

std::unique_ptr<VisualStrategyDocument> StrategyTemplate::instantiate(const QString &draftName) const
{
    CompositionContent content;
    content.context = defaultCompositionContext();
    // These nodes are the same for all templates, including the entry's quantity, cash cap, 2
    // percent stop loss and 4 percent take profit.
    content.nodes = {
        templateNode(u"bars", u"bars", 40, 170),
        templateNode(u"up", u"crossUp", 650, 40),
        templateNode(u"down", u"crossDown", 650, 300),
        templateNode(u"exit", u"exit", 950, 300),
        templateNode(u"entry", u"entry", 950, 40,
                     settingsOf({{u"quantity", u"1"},
                                 {u"cashCap", u"100000.00"},
                                 {u"stopLossMode", u"percent"},
                                 {u"stopLossValue", u"2"},
                                 {u"takeProfitMode", u"percent"},
                                 {u"takeProfitValue", u"4"}})),
    };
    content.wires = {templateWire(u"up", u"result", u"entry", u"condition"),
                     templateWire(u"down", u"result", u"exit", u"condition")};
    // Must follow the two assignments above: they replace whole lists and would discard what is
    // appended here, and compareRatios() looks for the cross nodes among them.
    addTemplateContent(id, content);

    // Loaded through the stored form: no history, revision 0.
    JsonObject stored = CompositionJson::semantic(newCompositionProjectId(), content);
    // The selected id must belong to an existing node, and "ema" is the one template without a
    // node called "indicator".
    stored.append(QStringLiteral("selected"), id == u"ema" ? "fast" : "indicator");
    stored.append(QStringLiteral("positions"), CompositionJson::positions(content));
    // Records which template the draft came from, for example "template.macd.v1", apart from the
    // project id passed to semantic().
    stored.append(QStringLiteral("originProjectId"), QStringLiteral("template.") + id + QStringLiteral(".v1"));
    auto composition = std::make_unique<StrategyComposition>(StrategyComposition::restore(stored));

    auto draft = std::make_unique<VisualStrategyDocument>();
    draft->name_ = draftName;
    // Ownership moves to the draft, so composition must not be used after this.
    draft->setComposition(std::move(composition));
    return draft;
}

} // namespace tavrin
