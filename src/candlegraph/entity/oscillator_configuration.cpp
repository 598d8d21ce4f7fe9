/*
 * Holds the rules for three oscillator kinds: default parameters and levels, output ports, names
 * and value checks. The kind text picks the rule set, and the constructor completes partial
 * parameters and levels from that kind's defaults before the base class receives them. An
 * unsupported kind stops construction with an exception, whereas bad values are stored and
 * reported by `validationError`, one problem at a time.
 */
#include "candlegraph/entity/oscillator_configuration.h"

#include "app/utils/errors/exceptions.h"
#include "candlegraph/entity/configuration_checks.h"
#include "candlegraph/entity/configuration_json.h"

#include <utility>

namespace tavrin {
namespace {

// The three matches are exact and case sensitive: "WILLR" is upper case, the other two lower case.
bool isKdj(QStringView kind) { return kind == u"kdj"; }
bool isWilliams(QStringView kind) { return kind == u"WILLR"; }
bool isCci(QStringView kind) { return kind == u"cci"; }

// `defaults` and `defaultLevels` end in a CCI fallback and depend on this check: without it an
// unknown kind would get the CCI values.
void requireKind(QStringView kind)
{
    if (!isKdj(kind) && !isWilliams(kind) && !isCci(kind))
        throw ArgumentError(QStringLiteral("unsupported oscillator kind \"%1\"").arg(kind), QStringLiteral("kind"));
}

// CCI names its bounds differently from the other two kinds. `levelError` goes through these keys
// so that one comparison of lower and upper serves all three.
QString lowerKey(QStringView kind) { return isCci(kind) ? QStringLiteral("lower_level") : QStringLiteral("oversold"); }
QString upperKey(QStringView kind) { return isCci(kind) ? QStringLiteral("upper_level") : QStringLiteral("overbought"); }

} // namespace

OscillatorConfiguration::OscillatorConfiguration(QString id, QString kind, const IndicatorTextMap &parameters)
    : OscillatorConfiguration(std::move(id), std::move(kind), parameters, Options{})
{
}

// `kind` is copied into the base and not moved, because the other arguments read it too and their
// order of evaluation is unspecified. A given colour list is taken as it is, even with the wrong
// length; without one the palette is asked for one colour per port, three for KDJ and one for the
// others.
OscillatorConfiguration::OscillatorConfiguration(QString id, QString kind, const IndicatorTextMap &parameters,
                                                 Options options)
    : ChartIndicatorConfiguration(std::move(id), kind, defaults(kind).overlaidBy(parameters),
                                  defaultLevels(kind).overlaidBy(options.levels),
                                  options.colors ? std::move(*options.colors) : paletteColors(ports(kind).size()),
                                  options.lineWidth, options.referenceLinesVisible, options.visible,
                                  std::move(options.timeframes))
{
}

IndicatorTextMap OscillatorConfiguration::defaults(QStringView kind)
{
    requireKind(kind);
    if (isKdj(kind))
        return {{QStringLiteral("length"), QStringLiteral("9")},
                {QStringLiteral("k_smoothing"), QStringLiteral("3")},
                {QStringLiteral("d_smoothing"), QStringLiteral("3")},
                {QStringLiteral("smoothing_method"), QStringLiteral("smma")},
                {QStringLiteral("initial_k"), QStringLiteral("50")},
                {QStringLiteral("initial_d"), QStringLiteral("50")}};
    if (isWilliams(kind))
        return {{QStringLiteral("length"), QStringLiteral("14")}};
    return {{QStringLiteral("length"), QStringLiteral("20")},
            {QStringLiteral("source"), QStringLiteral("hlc3")},
            {QStringLiteral("constant"), QStringLiteral("0.015")}};
}

IndicatorTextMap OscillatorConfiguration::defaultLevels(QStringView kind)
{
    requireKind(kind);
    if (isKdj(kind))
        return {{QStringLiteral("overbought"), QStringLiteral("80")}, {QStringLiteral("oversold"), QStringLiteral("20")}};
    // Williams %R runs from -100 to 0, so the upper bound is the one nearer zero: -20 lies above
    // -80.
    if (isWilliams(kind))
        return {{QStringLiteral("overbought"), QStringLiteral("-20")}, {QStringLiteral("oversold"), QStringLiteral("-80")}};
    return {{QStringLiteral("upper_level"), QStringLiteral("100")},
            {QStringLiteral("lower_level"), QStringLiteral("-100")},
            {QStringLiteral("midline"), QStringLiteral("0")}};
}

QStringList OscillatorConfiguration::ports(QStringView kind)
{
    if (isKdj(kind))
        return {QStringLiteral("k"), QStringLiteral("d"), QStringLiteral("j")};
    if (isWilliams(kind))
        return {QStringLiteral("williams_r")};
    return {QStringLiteral("cci")};
}

QString OscillatorConfiguration::canonical(const QString &kind)
{
    return kind == u"wr" ? QStringLiteral("WILLR") : kind;
}

OscillatorConfiguration OscillatorConfiguration::restore(const JsonValue &json)
{
    Stored stored = readStored(ConfigurationJson::object(json));
    // The constructor lays the stored texts over the defaults, so entries missing from the JSON
    // are filled in. Values are not checked here.
    return OscillatorConfiguration(std::move(stored.id), std::move(stored.kind), stored.parameters,
                                   {.colors = std::move(stored.colors),
                                    .levels = std::move(stored.levels),
                                    .lineWidth = stored.lineWidth,
                                    .referenceLinesVisible = stored.referenceLinesVisible,
                                    .timeframes = std::move(stored.timeframes),
                                    .visible = stored.visible});
}

QString OscillatorConfiguration::title() const
{
    return isWilliams(kind()) ? QStringLiteral("Williams %R") : kind().toUpper();
}

QString OscillatorConfiguration::label() const
{
    return parameterLabel(title());
}

JsonObject OscillatorConfiguration::toJson() const
{
    return commonJson();
}

std::optional<QString> OscillatorConfiguration::parameterError() const
{
    // "length" is common to the three kinds; KDJ adds its two smoothing lengths.
    QStringList integers{QStringLiteral("length")};
    if (isKdj(kind()))
        integers << QStringLiteral("k_smoothing") << QStringLiteral("d_smoothing");
    for (const QString &key : integers) {
        if (!ConfigurationChecks::integerParameter(parameters().value(key)))
            return ConfigurationChecks::integerMessage(key);
    }
    if (isKdj(kind())) {
        // The default is the one accepted text: "ema" is refused, and so is "SMMA" in upper case.
        if (parameters().value(u"smoothing_method") != u"smma")
            return QStringLiteral("Smoothing Method must be SMMA.");
        for (const QString &key : {QStringLiteral("initial_k"), QStringLiteral("initial_d")}) {
            if (!ConfigurationChecks::numberWithin(parameters().value(key), 0, 100))
                return key + QStringLiteral(" must be between 0 and 100.");
        }
    }
    if (isCci(kind())) {
        if (!ConfigurationChecks::priceSources().contains(parameters().value(u"source")))
            return QStringLiteral("Invalid Source.");
        const std::optional<double> constant = ConfigurationChecks::finiteNumber(parameters().value(u"constant"));
        // Zero is refused as well as a negative value, since the usual CCI formula divides by this
        // constant.
        if (!constant || *constant <= 0)
            return QStringLiteral("Constant must be greater than zero.");
    }
    return std::nullopt;
}

std::optional<QString> OscillatorConfiguration::levelError() const
{
    for (const auto &[key, value] : levels()) {
        const std::optional<double> level = ConfigurationChecks::finiteNumber(value);
        if (!level)
            return key + QStringLiteral(": enter a finite number.");
        // Both ends are allowed: a KDJ level of 0 or 100 passes, 100.5 does not. CCI gets no such
        // range because the index is unbounded.
        if (isKdj(kind()) && (*level < 0 || *level > 100))
            return key + QStringLiteral(" must be between 0 and 100.");
        if (isWilliams(kind()) && (*level < -100 || *level > 0))
            return key + QStringLiteral(" must be between -100 and 0.");
    }
    const std::optional<double> lower = ConfigurationChecks::finiteNumber(levels().value(lowerKey(kind())));
    const std::optional<double> upper = ConfigurationChecks::finiteNumber(levels().value(upperKey(kind())));
    // Equal bounds fail: 20 and 80 pass, 80 and 80 do not. The tests for an empty value must stay
    // in front of the dereferences.
    if (!lower || !upper || *lower >= *upper)
        return QStringLiteral("Lower level must be less than upper level.");
    if (isCci(kind())) {
        const std::optional<double> midline = ConfigurationChecks::finiteNumber(levels().value(u"midline"));
        // The midline may sit on a bound: between -100 and 100, both ends pass and 101 fails.
        if (!midline || *midline < *lower || *midline > *upper)
            return QStringLiteral("Midline must lie between Lower Level and Upper Level.");
    }
    return std::nullopt;
}

std::optional<QString> OscillatorConfiguration::validationError() const
{
    // Each check runs when the ones before it found nothing, so wrong parameters hide a wrong
    // level until they are corrected.
    if (std::optional<QString> error = parameterError())
        return error;
    if (std::optional<QString> error = levelError())
        return error;
    if (std::optional<QString> error = ConfigurationChecks::lineWidthError(lineWidth()))
        return error;
    // Catches a list the constructor accepted with the wrong length, such as two colours for the
    // three KDJ lines.
    if (colors().size() != ports(kind()).size())
        return QStringLiteral("Every line needs its own color.");
    return std::nullopt;
}

} // namespace tavrin
