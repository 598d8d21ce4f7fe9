/*
 * Turns the columns of a strategy's trace into study nodes and writes their configurations and
 * per-candle values into chart candles. The constructor does the column work: it filters and
 * merges nodes, settles their parameters and lays out one flat key list. Each projection then only
 * slices a value list that runs parallel to those keys, so the key order fixed at construction is
 * the contract between caller and plan. The free functions at the end build a fresh plan for a
 * single candle.
 */
#include "app/quant/ziv/native_study_projection.h"

#include "app/quant/ziv/result_projection.h"
#include "candlegraph/entity/oscillator_configuration.h"
#include "candlegraph/entity/professional_configuration.h"

#include <algorithm>
#include <vector>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// Port names per kind, matched with exact case. Their order decides the slots a node takes in the
// value list, and project() looks oscillator values up by these names. MA has no branch of its own
// and gets the single port "value".
QStringList outputs(const QString &kind)
{
    if (kind == u"kdj")
        return {u"k"_s, u"d"_s, u"j"_s};
    if (kind == u"WILLR")
        return {u"williams_r"_s};
    if (kind == u"cci")
        return {u"cci"_s};
    if (kind == u"BOLL")
        return {u"upper"_s, u"middle"_s, u"lower"_s};
    if (kind == u"ATR")
        return {u"atr"_s};
    if (kind == u"ADX")
        return {u"adx"_s, u"plus_di"_s, u"minus_di"_s};
    if (kind == u"VWAP")
        return {u"vwap"_s};
    return {u"value"_s};
}

bool isProfessional(const QString &kind)
{
    return kind == u"MA" || kind == u"BOLL" || kind == u"ATR" || kind == u"ADX" || kind == u"VWAP";
}

bool isOscillator(const QString &kind)
{
    return kind == u"kdj" || kind == u"WILLR" || kind == u"cci";
}

// The nodes of the kinds a family takes, in order, each with its column.
std::vector<std::pair<QString, JsonObject>> collect(std::span<const JsonObject> columns, bool (*family)(const QString &),
                                                    bool lastWins)
{
    std::vector<std::pair<QString, JsonObject>> nodes;
    for (const JsonObject &column : columns) {
        if (!family(resultText(column.value(u"kind"))))
            continue;
        const QString node = resultText(column.value(u"node"));
        // A repeated node id keeps its first position whichever column wins; lastWins only decides
        // whose kind and settings are used.
        const auto same = std::find_if(nodes.begin(), nodes.end(), [&](const auto &held) { return held.first == node; });
        if (same == nodes.end())
            nodes.emplace_back(node, column);
        else if (lastWins)
            same->second = column;
    }
    return nodes;
}

} // namespace

NativeStudyPlan::NativeStudyPlan(std::span<const JsonObject> columns, bool oscillators)
{
    const auto add = [&](std::vector<Node> &into, const QString &id, const JsonObject &column) {
        // firstKey is read before the node's ports are appended, so it points at the first of
        // them. A BOLL node "b" followed by a kdj node "s" gives b.upper, b.middle, b.lower, s.k,
        // s.d, s.j, with firstKey 0 and 3.
        Node node{id, resultText(column.value(u"kind")), {}, keys_.size(), {}};
        node.outputs = outputs(node.kind);
        for (const QString &output : node.outputs)
            keys_.push_back(id + u'.' + output);
        into.push_back(std::move(node));
    };
    for (const auto &[id, column] : collect(columns, &isProfessional, true)) {
        add(professional_, id, column);
        const JsonObject settings = resultMap(column.value(u"settings"));
        // Only names among the kind's defaults are taken, so other settings are dropped and each
        // missing one gets its fallback.
        for (const auto &[name, fallback] : ProfessionalConfiguration::defaults(professional_.back().kind)) {
            const JsonValue *given = settings.find(name);
            professional_.back().parameters.insert(name, given ? JsonValue(resultText(*given)) : JsonValue(fallback));
        }
    }
    if (!oscillators)
        return;
    std::vector<OscillatorConfiguration> configurations;
    for (const auto &[id, column] : collect(columns, &isOscillator, false)) {
        add(oscillators_, id, column);
        const JsonObject settings = resultMap(column.value(u"settings"));
        IndicatorTextMap parameters;
        for (const auto &[name, fallback] : OscillatorConfiguration::defaults(oscillators_.back().kind)) {
            // Unlike the professional studies, a missing or null setting is left out here instead
            // of being filled with the fallback.
            if (const JsonValue *given = settings.find(name); given && !given->isNull())
                parameters.insert(name, resultText(*given));
        }
        configurations.emplace_back(id, oscillators_.back().kind, parameters);
    }
    if (!oscillators_.empty())
        oscillatorConfigurations_ = std::make_shared<const std::vector<OscillatorConfiguration>>(std::move(configurations));
}

NativeStudyPlan::~NativeStudyPlan() = default;

// Reads the node's run of slots from firstKey on. The list must be as long as keys_, since the
// indexing does not check it.
KLineEntity::PortValues NativeStudyPlan::ports(const Node &node, std::span<const std::optional<double>> values)
{
    KLineEntity::PortValues out;
    for (qsizetype i = 0; i < node.outputs.size(); ++i)
        out[node.outputs.at(i)] = values[node.firstKey + std::size_t(i)];
    return out;
}

// The user's configurations of other ids, then one per strategy node, which
// keeps the look and pane of a user's configuration of its id.
NativeStudyPlan::Professional NativeStudyPlan::professionalFor(const Professional &current) const
{
    // Dropping configurations with a node's id here keeps them from appearing twice, also when a
    // candle that was already projected comes through again.
    const auto isNode = [&](const QString &id) {
        return std::any_of(professional_.begin(), professional_.end(), [&](const Node &node) { return node.id == id; });
    };
    std::vector<ProfessionalConfiguration> configurations;
    if (current) {
        for (const ProfessionalConfiguration &kept : *current) {
            if (!isNode(kept.id()))
                configurations.push_back(kept);
        }
    }
    for (const Node &node : professional_) {
        const ProfessionalConfiguration *existing = nullptr;
        if (current) {
            for (const ProfessionalConfiguration &held : *current) {
                if (held.id() == node.id)
                    existing = &held;
            }
        }
        // Starting from the existing JSON carries over the fields not overwritten below; the
        // parameters are replaced as a whole, not merged.
        JsonObject json = existing ? existing->toJson() : JsonObject();
        json.insert(u"id"_s, node.id);
        json.insert(u"kind"_s, node.kind);
        json.insert(u"parameters"_s, node.parameters);
        json.insert(u"pane"_s, existing ? existing->pane() : node.kind == u"ADX" ? 1 : 0);
        configurations.push_back(ProfessionalConfiguration::restore(json));
    }
    return std::make_shared<const std::vector<ProfessionalConfiguration>>(std::move(configurations));
}

void NativeStudyPlan::project(KLineEntity &candle, std::span<const std::optional<double>> values) const
{
    // Lists are compared by pointer, not content. The cache holds a reference to the list it was
    // made from, so that address cannot be reused by another list meanwhile. This const method
    // writes the cache, so two threads must not project through one plan at once.
    if (!professional_.empty()) {
        // Candles of one list mostly hold the same configurations: each
        // list met is worked out once.
        if (!lastProfessional_ || lastProfessional_->first != candle.professionalConfigurations)
            lastProfessional_.emplace(candle.professionalConfigurations, professionalFor(candle.professionalConfigurations));
        candle.professionalConfigurations = lastProfessional_->second;
        // Starts from the candle's present values, so entries under other ids survive.
        KLineEntity::InstanceValues instanceValues = candle.professionalValues.value_or(KLineEntity::InstanceValues());
        for (const Node &node : professional_)
            instanceValues[node.id] = ports(node, values);
        candle.professionalValues = std::move(instanceValues);
    }
    if (oscillators_.empty())
        return;
    // Starts empty, so the candle's earlier oscillator values are replaced, in contrast to the
    // professional ones.
    KLineEntity::InstanceValues instanceValues;
    bool kdj = false, willr = false, cci = false;
    for (const Node &node : oscillators_) {
        const KLineEntity::PortValues portValues = ports(node, values);
        // The first kdj node claims the single values even when its own are absent; a second one
        // only appears under its id in instanceValues.
        if (node.kind == u"kdj" && !kdj) {
            kdj = true;
            candle.kdjK = portValues.at(u"k"_s);
            candle.kdjD = portValues.at(u"d"_s);
            candle.kdjJ = portValues.at(u"j"_s);
        } else if (node.kind == u"WILLR" && !willr) {
            willr = true;
            candle.williamsR = portValues.at(u"williams_r"_s);
        } else if (node.kind == u"cci" && !cci) {
            cci = true;
            candle.cci = portValues.at(u"cci"_s);
        }
        instanceValues[node.id] = portValues;
    }
    candle.oscillatorConfigurations = oscillatorConfigurations_;
    candle.oscillatorValues = std::move(instanceValues);
}

void NativeStudyPlan::project(KLineEntity &candle, const NativeStudyValues &values) const
{
    std::vector<std::optional<double>> list;
    list.reserve(keys_.size());
    for (const QString &key : keys_) {
        const auto found = values.find(key);
        // A key missing from the map and a key held without a number both end up as no value.
        list.push_back(found == values.end() ? std::nullopt : found->second);
    }
    project(candle, list);
}

// Projects the professional studies too, as the plan is built with its default of both families.
void projectNativeOscillators(KLineEntity &candle, std::span<const JsonObject> columns, const NativeStudyValues &values)
{
    NativeStudyPlan(columns).project(candle, values);
}

void projectNativeProfessional(KLineEntity &candle, std::span<const JsonObject> columns, const NativeStudyValues &values)
{
    NativeStudyPlan(columns, false).project(candle, values);
}

} // namespace tavrin
