/*
 * Decodes the stored stop-loss and take-profit rules into typed modes and values, keeping the
 * source object for writing back. An entry's settings take the same route: they are first turned
 * into a rules record and then read like a stored one, so both sources face the same checks.
 */
#include "app/quant/presentation/live/quant_live_protection_rules.h"

#include "app/quant/presentation/live/quant_live_protection.h"
#include "app/quant/presentation/live/quant_live_record_checks.h"

namespace tavrin {

namespace {

// A missing key gives no mode here, unlike the text "none", so a stored record has to spell out
// both modes.
std::optional<QuantLiveProtectionMode> modeOf(const JsonValue *value)
{
    if (!value || !value->isString())
        return std::nullopt;
    for (const QuantLiveProtectionMode mode :
         {QuantLiveProtectionMode::none, QuantLiveProtectionMode::percent, QuantLiveProtectionMode::price}) {
        if (value->asString() == quantLiveProtectionModeText(mode))
            return mode;
    }
    return std::nullopt;
}

} // namespace

QString quantLiveProtectionModeText(QuantLiveProtectionMode mode)
{
    switch (mode) {
    case QuantLiveProtectionMode::percent:
        return QStringLiteral("percent");
    case QuantLiveProtectionMode::price:
        return QStringLiteral("price");
    case QuantLiveProtectionMode::none:
        break;
    }
    return QStringLiteral("none");
}

std::optional<QuantLiveProtectionRules> QuantLiveProtectionRules::read(const JsonValue &value)
{
    if (value.isNull())
        return std::nullopt;
    using namespace QuantLiveRecord;
    const QString invalid = QStringLiteral("服务端保护恢复参数无效");
    QuantLiveProtectionRules rules;
    rules.stored_ = objectOr(value, invalid);
    const auto rule = [&](QStringView modeKey, QStringView valueKey) {
        const std::optional<QuantLiveProtectionMode> mode = modeOf(rules.stored_.find(modeKey));
        if (!mode)
            fail(invalid);
        // The value is decoded for each mode but checked only when the mode uses it: "percent"
        // with 0 throws, while "none" with 0 is accepted and keeps that 0.
        Rule read{*mode, decimalOf(rules.stored_.find(valueKey))};
        if (*mode != QuantLiveProtectionMode::none && !(read.value && read.value->sign() > 0))
            fail(invalid);
        return read;
    };
    rules.stopLoss_ = rule(u"stopLossMode", u"stopLossValue");
    rules.takeProfit_ = rule(u"takeProfitMode", u"takeProfitValue");
    return rules;
}

QuantLiveProtectionRules QuantLiveProtectionRules::ofSettings(const JsonObject &settings)
{
    // rulesRecord always writes an object, so a value is always read.
    return *read(QuantLiveProtection::rulesRecord(settings));
}

} // namespace tavrin
