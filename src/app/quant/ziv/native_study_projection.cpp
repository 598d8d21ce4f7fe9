#include "app/quant/ziv/native_study_projection.h"

#include "app/quant/ziv/result_projection.h"
#include "candlegraph/entity/oscillator_configuration.h"
#include "candlegraph/entity/professional_configuration.h"

#include <algorithm>
#include <vector>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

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

KLineEntity::PortValues portValues(const QString &node, const QString &kind, const NativeStudyValues &values)
{
    KLineEntity::PortValues out;
    for (const QString &output : outputs(kind)) {
        const auto found = values.find(node + u'.' + output);
        out[output] = found == values.end() ? std::nullopt : found->second;
    }
    return out;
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
        const auto same = std::find_if(nodes.begin(), nodes.end(), [&](const auto &held) { return held.first == node; });
        if (same == nodes.end())
            nodes.emplace_back(node, column);
        else if (lastWins)
            same->second = column;
    }
    return nodes;
}

} // namespace

bool projectsNativeStudies(std::span<const JsonObject> columns)
{
    return std::any_of(columns.begin(), columns.end(), [](const JsonObject &column) {
        const QString kind = resultText(column.value(u"kind"));
        return isProfessional(kind) || isOscillator(kind);
    });
}

void projectNativeProfessional(KLineEntity &candle, std::span<const JsonObject> columns, const NativeStudyValues &values)
{
    const auto nodes = collect(columns, &isProfessional, true);
    if (nodes.empty())
        return;
    const auto isNode = [&](const QString &id) {
        return std::any_of(nodes.begin(), nodes.end(), [&](const auto &node) { return node.first == id; });
    };
    std::vector<ProfessionalConfiguration> configurations;
    const auto &current = candle.professionalConfigurations;
    if (current) {
        for (const ProfessionalConfiguration &kept : *current) {
            if (!isNode(kept.id()))
                configurations.push_back(kept);
        }
    }
    KLineEntity::InstanceValues instanceValues = candle.professionalValues.value_or(KLineEntity::InstanceValues());
    for (const auto &[node, column] : nodes) {
        const QString kind = resultText(column.value(u"kind"));
        const ProfessionalConfiguration *existing = nullptr;
        if (current) {
            for (const ProfessionalConfiguration &held : *current) {
                if (held.id() == node)
                    existing = &held;
            }
        }
        JsonObject json = existing ? existing->toJson() : JsonObject();
        json.insert(u"id"_s, node);
        json.insert(u"kind"_s, kind);
        const JsonObject settings = resultMap(column.value(u"settings"));
        JsonObject parameters;
        for (const auto &[name, fallback] : ProfessionalConfiguration::defaults(kind)) {
            const JsonValue *given = settings.find(name);
            parameters.insert(name, given ? JsonValue(resultText(*given)) : JsonValue(fallback));
        }
        json.insert(u"parameters"_s, parameters);
        json.insert(u"pane"_s, existing ? existing->pane() : kind == u"ADX" ? 1 : 0);
        configurations.push_back(ProfessionalConfiguration::restore(json));
        instanceValues[node] = portValues(node, kind, values);
    }
    candle.professionalConfigurations = std::make_shared<const std::vector<ProfessionalConfiguration>>(std::move(configurations));
    candle.professionalValues = std::move(instanceValues);
}

void projectNativeOscillators(KLineEntity &candle, std::span<const JsonObject> columns, const NativeStudyValues &values)
{
    projectNativeProfessional(candle, columns, values);
    const auto nodes = collect(columns, &isOscillator, false);
    if (nodes.empty())
        return;
    std::vector<OscillatorConfiguration> configurations;
    KLineEntity::InstanceValues instanceValues;
    bool kdj = false, willr = false, cci = false;
    for (const auto &[node, column] : nodes) {
        const QString kind = resultText(column.value(u"kind"));
        const JsonObject settings = resultMap(column.value(u"settings"));
        IndicatorTextMap parameters;
        for (const auto &[name, fallback] : OscillatorConfiguration::defaults(kind)) {
            if (const JsonValue *given = settings.find(name); given && !given->isNull())
                parameters.insert(name, resultText(*given));
        }
        configurations.emplace_back(node, kind, parameters);
        const KLineEntity::PortValues ports = portValues(node, kind, values);
        instanceValues[node] = ports;
        if (kind == u"kdj" && !kdj) {
            kdj = true;
            candle.kdjK = ports.at(u"k"_s);
            candle.kdjD = ports.at(u"d"_s);
            candle.kdjJ = ports.at(u"j"_s);
        } else if (kind == u"WILLR" && !willr) {
            willr = true;
            candle.williamsR = ports.at(u"williams_r"_s);
        } else if (kind == u"cci" && !cci) {
            cci = true;
            candle.cci = ports.at(u"cci"_s);
        }
    }
    candle.oscillatorConfigurations = std::make_shared<const std::vector<OscillatorConfiguration>>(std::move(configurations));
    candle.oscillatorValues = std::move(instanceValues);
}

} // namespace tavrin
