/*
 * Defines five indicator families, the values each accepts and how several instances may share a
 * chart. The kind text selects defaults, choices and ports, and the constructor completes partial
 * settings from them. `restore` first renames older parameter keys, then builds through the same
 * constructor. Checking is separate from building: `validationError` judges one instance and
 * `validateLayout` a set of them, and neither calls the other, so a full check needs both.
 */
#include "candlegraph/entity/professional_configuration.h"

#include "app/utils/errors/exceptions.h"
#include "candlegraph/entity/configuration_checks.h"
#include "candlegraph/entity/configuration_json.h"

#include <QRegularExpression>

#include <algorithm>

namespace tavrin {
namespace {

// One second short of the session, so a bar as long as the whole day is refused although it would
// divide the session evenly.
constexpr qint64 kMaxBarSeconds = 86399;
constexpr qint64 kSessionSeconds = 86400;
constexpr qsizetype kMaxPerFamily = 3;

const QStringList &families()
{
    // `requireKind` accepts exactly these texts and `validateLayout` counts by them, so a new
    // family has to be added here as well as in the branches by kind.
    static const QStringList kinds{QStringLiteral("MA"), QStringLiteral("BOLL"), QStringLiteral("ATR"),
                                   QStringLiteral("ADX"), QStringLiteral("VWAP")};
    return kinds;
}

void requireKind(QStringView kind)
{
    if (!families().contains(kind))
        throw ArgumentError(QStringLiteral("unsupported indicator kind \"%1\"").arg(kind), QStringLiteral("kind"));
}

// A kind left out here counts as an overlay, because `overlay` is the negation of this test, and
// overlays skip the pane rule in `validateLayout`.
bool isPaneKind(QStringView kind) { return kind == u"ATR" || kind == u"ADX"; }

// An unknown kind gets an empty map here and no exception; the constructor relies on `defaults` to
// throw for it.
IndicatorTextMap defaultLevels(QStringView kind)
{
    if (kind == u"ADX")
        return {{QStringLiteral("reference_level"), QStringLiteral("25")}};
    return {};
}

// "UTC" or a fixed offset "UTC±HH:MM" of at most 14 hours.
bool isFixedUtcOffset(const QString &timezone)
{
    if (timezone == u"UTC")
        return true;
    // The anchored pattern must match the whole text, and both numbers need two digits:
    // "UTC+08:00" matches, "UTC+8:00" does not.
    static const QRegularExpression offset(
        QRegularExpression::anchoredPattern(QStringLiteral("UTC([+-])([0-9]{2}):([0-9]{2})")));
    const QRegularExpressionMatch match = offset.match(timezone);
    if (!match.hasMatch())
        return false;
    const int hours = match.captured(2).toInt();
    const int minutes = match.captured(3).toInt();
    // The limit holds in either direction: +14:00 and -14:00 pass, +14:30 fails on the last test
    // and +05:60 on the minutes.
    return hours <= 14 && minutes <= 59 && (hours < 14 || minutes == 0);
}

} // namespace

ProfessionalConfiguration::ProfessionalConfiguration(QString id, QString kind)
    : ProfessionalConfiguration(std::move(id), std::move(kind), Options{})
{
}

// `kind` is copied into the base, because the other arguments read it and the pane initialiser
// reads it again once the base is built. Without a given pane ADX takes pane 1 and the other kinds
// 0, so a default ATR and a default ADX do not collide in `validateLayout`. A pane such as 5 is
// kept as given until `validationError` refuses it.
ProfessionalConfiguration::ProfessionalConfiguration(QString id, QString kind, Options options)
    : ChartIndicatorConfiguration(std::move(id), kind, defaults(kind).overlaidBy(options.parameters),
                                  defaultLevels(kind).overlaidBy(options.levels),
                                  options.colors ? std::move(*options.colors) : paletteColors(ports(kind).size()),
                                  options.lineWidth, options.referenceLinesVisible, options.visible,
                                  std::move(options.timeframes)),
      bandFill_(options.bandFill),
      pane_(options.pane.value_or(kind == u"ADX" ? 1 : 0))
{
}

IndicatorTextMap ProfessionalConfiguration::defaults(QStringView kind)
{
    // Must come first: the last return serves VWAP without testing for it, so an unknown kind
    // would otherwise get the VWAP parameters.
    requireKind(kind);
    if (kind == u"MA")
        return {{QStringLiteral("type"), QStringLiteral("ema")},
                {QStringLiteral("length"), QStringLiteral("20")},
                {QStringLiteral("source"), QStringLiteral("close")}};
    if (kind == u"BOLL")
        return {{QStringLiteral("length"), QStringLiteral("20")},
                {QStringLiteral("source"), QStringLiteral("close")},
                {QStringLiteral("ma_type"), QStringLiteral("sma")},
                {QStringLiteral("stddev_multiplier"), QStringLiteral("2.0")}};
    if (kind == u"ATR")
        return {{QStringLiteral("length"), QStringLiteral("14")}, {QStringLiteral("smoothing"), QStringLiteral("rma")}};
    if (kind == u"ADX")
        return {{QStringLiteral("di_length"), QStringLiteral("14")}, {QStringLiteral("adx_smoothing"), QStringLiteral("14")}};
    return {{QStringLiteral("source"), QStringLiteral("hlc3")},
            {QStringLiteral("anchor"), QStringLiteral("session")},
            {QStringLiteral("calendar"), QStringLiteral("unknown")},
            {QStringLiteral("timezone"), QStringLiteral("UTC")},
            {QStringLiteral("volume_type"), QStringLiteral("unknown")},
            {QStringLiteral("bar_interval_seconds"), QStringLiteral("60")}};
}

// Covers the parameters that take one of a fixed set of texts; numbers and the time zone are
// checked in `parameterError`. ADX has no such parameter, so its list is empty.
ProfessionalConfiguration::Choices ProfessionalConfiguration::choices(QStringView kind)
{
    Choices choices;
    if (kind == u"MA" || kind == u"BOLL" || kind == u"VWAP")
        choices.append({QStringLiteral("source"), ConfigurationChecks::priceSources()});
    if (kind == u"MA")
        choices.append({QStringLiteral("type"), {QStringLiteral("sma"), QStringLiteral("ema"), QStringLiteral("wma")}});
    if (kind == u"BOLL")
        choices.append({QStringLiteral("ma_type"), {QStringLiteral("sma")}});
    if (kind == u"ATR")
        choices.append({QStringLiteral("smoothing"), {QStringLiteral("rma"), QStringLiteral("sma"), QStringLiteral("ema")}});
    if (kind == u"VWAP") {
        choices.append({QStringLiteral("anchor"), {QStringLiteral("session"), QStringLiteral("weekly"), QStringLiteral("monthly")}});
        choices.append({QStringLiteral("calendar"), {QStringLiteral("unknown"), QStringLiteral("24x7")}});
        choices.append({QStringLiteral("volume_type"), {QStringLiteral("unknown"), QStringLiteral("real"), QStringLiteral("tick")}});
    }
    return choices;
}

// The number of ports is also the number of colours an instance needs: three for BOLL and ADX, one
// for the others. MA is the fallback, so an unknown kind yields "value" and no exception.
QStringList ProfessionalConfiguration::ports(QStringView kind)
{
    if (kind == u"BOLL")
        return {QStringLiteral("upper"), QStringLiteral("middle"), QStringLiteral("lower")};
    if (kind == u"ATR")
        return {QStringLiteral("atr")};
    if (kind == u"ADX")
        return {QStringLiteral("adx"), QStringLiteral("plus_di"), QStringLiteral("minus_di")};
    if (kind == u"VWAP")
        return {QStringLiteral("vwap")};
    return {QStringLiteral("value")};
}

IndicatorTextMap ProfessionalConfiguration::restoreParameters(QStringView kind, IndicatorTextMap parameters)
{
    QList<std::pair<QString, QString>> renames;
    if (kind == u"ATR" || kind == u"BOLL")
        renames.append({QStringLiteral("period"), QStringLiteral("length")});
    if (kind == u"BOLL")
        renames.append({QStringLiteral("deviation"), QStringLiteral("stddev_multiplier")});
    for (const auto &[older, current] : renames) {
        const QString *value = parameters.find(older);
        if (!value)
            continue;
        // Copied before the removal, because `value` points into the map and would dangle
        // afterwards.
        const QString text = *value;
        parameters.remove(older);
        // If both keys are stored, the current one wins and the older text is dropped.
        if (!parameters.contains(current))
            parameters.insert(current, text);
    }
    return parameters;
}

ProfessionalConfiguration ProfessionalConfiguration::restore(const JsonValue &json)
{
    const JsonObject &object = ConfigurationJson::object(json);
    Stored stored = readStored(object);
    const bool bandFill = ConfigurationJson::flag(object, u"bandFill");
    const std::optional<int> pane = ConfigurationJson::integer(object, u"pane");
    // Has to run before the constructor adds the defaults: by then "length" 20 would already be
    // present and a stored "period" 30 would lose to it. It also reads `stored.kind` before that
    // is moved from.
    IndicatorTextMap parameters = restoreParameters(stored.kind, std::move(stored.parameters));
    return ProfessionalConfiguration(std::move(stored.id), std::move(stored.kind),
                                     {.bandFill = bandFill,
                                      .colors = std::move(stored.colors),
                                      .levels = std::move(stored.levels),
                                      .lineWidth = stored.lineWidth,
                                      .pane = pane,
                                      .parameters = std::move(parameters),
                                      .referenceLinesVisible = stored.referenceLinesVisible,
                                      .timeframes = std::move(stored.timeframes),
                                      .visible = stored.visible});
}

std::optional<QString> ProfessionalConfiguration::validateLayout(std::span<const ProfessionalConfiguration> instances)
{
    QStringList ids;
    // Hidden instances count here and towards the family limit; visibility matters just for the
    // pane rule at the end.
    for (const ProfessionalConfiguration &instance : instances) {
        if (ids.contains(instance.id()))
            return QStringLiteral("Indicator instance IDs must be unique.");
        ids.append(instance.id());
    }
    for (const QString &family : families()) {
        const auto count = std::count_if(instances.begin(), instances.end(),
                                         [&](const ProfessionalConfiguration &instance) { return instance.kind() == family; });
        if (count > kMaxPerFamily)
            return QStringLiteral("At most 3 independent instances per family.");
    }
    // Two visible ATR instances may share pane 0, but a visible ATR and a visible ADX there are
    // refused; hiding one of them clears the conflict. An instance with any other pane number is
    // passed over here and left to `validationError`.
    for (const int pane : {0, 1}) {
        std::optional<QString> paneKind;
        for (const ProfessionalConfiguration &instance : instances) {
            if (!instance.visible() || instance.overlay() || instance.pane() != pane)
                continue;
            if (paneKind && *paneKind != instance.kind())
                return QStringLiteral("ATR and ADX need separate panes because their units differ.");
            paneKind = instance.kind();
        }
    }
    return std::nullopt;
}

JsonObject ProfessionalConfiguration::study() const
{
    // Leaves out colours, levels, line width, pane and timeframes, so a change of looks alone
    // gives the same study.
    JsonObject study;
    study.append(QStringLiteral("id"), id());
    study.append(QStringLiteral("kind"), kind());
    study.append(QStringLiteral("parameters"), parameters().toJson());
    return study;
}

QString ProfessionalConfiguration::title() const
{
    if (kind() == u"MA")
        return QStringLiteral("Moving Average");
    if (kind() == u"BOLL")
        return QStringLiteral("Bollinger Bands");
    if (kind() == u"ATR")
        return QStringLiteral("Average True Range");
    if (kind() == u"ADX")
        return QStringLiteral("ADX / DMI");
    return QStringLiteral("VWAP");
}

QString ProfessionalConfiguration::label() const
{
    return parameterLabel(kind());
}

bool ProfessionalConfiguration::overlay() const
{
    return !isPaneKind(kind());
}

bool ProfessionalConfiguration::matchesPane(QStringView state) const
{
    // An overlay matches no state, not even its own kind. An ATR in pane 0 answers to "ATR" and
    // "PRO1", in pane 1 to "ATR" and "PRO2".
    if (overlay())
        return false;
    return state == kind() || state == (pane_ != 0 ? u"PRO2" : u"PRO1");
}

JsonObject ProfessionalConfiguration::toJson() const
{
    JsonObject json = commonJson();
    json.append(QStringLiteral("bandFill"), bandFill_);
    json.append(QStringLiteral("pane"), pane_);
    return json;
}

std::optional<QString> ProfessionalConfiguration::parameterError() const
{
    for (const auto &[key, value] : parameters()) {
        if (key == u"length" || key == u"di_length" || key == u"adx_smoothing" || key == u"bar_interval_seconds") {
            // Bar seconds have a ceiling of their own, and the message gets the same ceiling as
            // the check so that the two agree.
            const qint64 maximum = key == u"bar_interval_seconds" ? kMaxBarSeconds : ConfigurationChecks::kMaxInteger;
            if (!ConfigurationChecks::integerParameter(value, maximum))
                return ConfigurationChecks::integerMessage(key, maximum);
        }
    }
    for (const auto &[key, allowed] : choices(kind())) {
        const QString *value = parameters().find(key);
        // A missing key is refused like a text that is not listed.
        if (!value || !allowed.contains(*value))
            return QStringLiteral("Invalid ") + key + QLatin1Char('.');
    }
    if (kind() == u"BOLL") {
        const std::optional<double> multiplier = ConfigurationChecks::finiteNumber(parameters().value(u"stddev_multiplier"));
        // The upper end is included and the lower is not: 100 passes, 0 fails.
        if (!multiplier || *multiplier <= 0 || *multiplier > 100)
            return QStringLiteral("Standard Deviation Multiplier must be greater than 0 and at most 100.");
    }
    if (kind() == u"VWAP") {
        if (!isFixedUtcOffset(parameters().value(u"timezone")))
            return QStringLiteral("Use UTC or a fixed UTC±HH:MM offset; exchange/DST calendars are unavailable.");
        const std::optional<qint64> seconds =
            ConfigurationChecks::integerParameter(parameters().value(u"bar_interval_seconds"), kMaxBarSeconds);
        // The bars must fill the session without a remainder: 60 seconds gives 1440 bars and
        // passes, 7 leaves 6 seconds over and is refused. The test for an empty value must stay in
        // front of the dereference.
        if (!seconds || kSessionSeconds % *seconds != 0)
            return QStringLiteral("Use intraday bars that divide a 24-hour session.");
    }
    return std::nullopt;
}

std::optional<QString> ProfessionalConfiguration::validationError() const
{
    if (std::optional<QString> error = parameterError())
        return error;
    if (std::optional<QString> error = ConfigurationChecks::lineWidthError(lineWidth()))
        return error;
    if (colors().size() != ports(kind()).size())
        return QStringLiteral("Every output needs a color.");
    // Panes are stored from 0, while the message counts them from 1.
    if (pane_ != 0 && pane_ != 1)
        return QStringLiteral("Choose pane 1 or 2.");
    for (const auto &[key, value] : levels()) {
        // Levels have to be finite and nothing more; no range is imposed, not even for ADX.
        if (!ConfigurationChecks::finiteNumber(value))
            return QStringLiteral("Reference Level must be finite.");
    }
    return std::nullopt;
}

} // namespace tavrin
