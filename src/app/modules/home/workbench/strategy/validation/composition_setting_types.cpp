/*
 * Decides from a setting's name which parameter types it may take. The rules in settingTypes run
 * from top to bottom and the first match wins, so a new rule has no effect below the full list at
 * the end. Two groups of names also read the node's other settings; the two predicates look at the
 * name alone.
 */
#include "app/modules/home/workbench/strategy/validation/composition_setting_types.h"

#include "app/modules/home/workbench/strategy/catalogue/composition_choices.h"

namespace tavrin {
namespace {

QStringList single(const char *type)
{
    return {QString::fromLatin1(type)};
}

} // namespace

bool CompositionSettingTypes::isPeriodSetting(QStringView setting)
{
    return isOneOf(setting, {u"period", u"fast", u"slow", u"signal", u"bars"});
}

bool CompositionSettingTypes::isReferenceExempt(QStringView setting)
{
    return isOneOf(setting, {u"label", u"symbol", u"timeframe", u"dataset", u"trainingDataset", u"validationDataset",
                           u"orderTag", u"signature", u"functionId"});
}

QStringList CompositionSettingTypes::settingTypes(const CompositionNode &node, QStringView setting)
{
    // Without a "type" setting both names fall through to the full list at the end: the suffix
    // test further down is case-sensitive, so "value" does not match "Value".
    if (isOneOf(setting, {u"initial", u"value"})) {
        if (const QString *type = node.settings.find(u"type"))
            return {*type};
    }
    if (isOneOf(setting, {u"period", u"fast", u"slow", u"signal", u"bars", u"offset", u"length", u"di_length",
                        u"adx_smoothing", u"bar_interval_seconds", u"k_smoothing", u"d_smoothing"}))
        return single("integer");
    if (isOneOf(setting, {u"quantity", u"lotStep", u"minQuantity", u"maxQuantity"}))
        return single("quantity");
    if (setting == u"cashCap")
        return single("money");
    if (isOneOf(setting, {u"limitPrice", u"stopPrice"}))
        return single("price");
    if (setting == u"closePercent")
        return single("ratio");
    if (isOneOf(setting, {u"maxAdds", u"validBars", u"maxAgeSeconds"}))
        return single("integer");
    if (isOneOf(setting, {u"stddev_multiplier", u"riskPercent", u"deviation", u"constant", u"initial_k", u"initial_d"}))
        return single("ratio");
    if (setting.endsWith(u"Value")) {
        // The five characters of "Value" give way to "Mode", so "trailValue" is judged by the
        // node's "trailMode". Any mode text other than "price" makes it a ratio.
        const QString mode = setting.chopped(5).toString() + QStringLiteral("Mode");
        return single(node.settings.value(mode) == u"price" ? "price" : "ratio");
    }
    return {QStringLiteral("integer"), QStringLiteral("price"), QStringLiteral("ratio"), QStringLiteral("quantity"),
            QStringLiteral("money")};
}

} // namespace tavrin
