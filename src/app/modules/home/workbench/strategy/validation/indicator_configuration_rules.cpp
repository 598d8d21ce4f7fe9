#include "app/modules/home/workbench/strategy/validation/indicator_configuration_rules.h"

#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/graph/composition_number.h"

#include <QRegularExpression>

namespace tavrin {
namespace {

constexpr qint64 kMaxLength = 10000;
constexpr qint64 kMaxBarSeconds = 86399;
constexpr qint64 kSessionSeconds = 86400;

} // namespace

const QStringList &IndicatorConfigurationRules::sourceChoices()
{
    static const QStringList choices{QStringLiteral("open"), QStringLiteral("high"), QStringLiteral("low"),
                                     QStringLiteral("close"), QStringLiteral("hl2"), QStringLiteral("hlc3"),
                                     QStringLiteral("ohlc4")};
    return choices;
}

namespace {

// A valid integer parameter: an integer from 1 to maximum written exactly
// as its decimal form (no sign, no leading zero, no white space).
std::optional<qint64> integerParameter(const QString &text, qint64 maximum)
{
    static const QRegularExpression canonical(QRegularExpression::anchoredPattern(QStringLiteral("[1-9][0-9]{0,5}")));
    if (!canonical.match(text).hasMatch())
        return std::nullopt;
    const qint64 value = text.toLongLong();
    if (value > maximum)
        return std::nullopt;
    return value;
}

QString integerMessage(const QString &key, qint64 maximum)
{
    return key + QStringLiteral(": enter a positive integer (1–") + QString::number(maximum) + QStringLiteral(").");
}

CompositionTextMap overDefaults(QStringView kind, const CompositionTextMap &parameters)
{
    CompositionTextMap merged = compositionSpec(kind).defaults;
    merged.insertAll(parameters);
    return merged;
}

QList<std::pair<QString, QStringList>> professionalChoices(QStringView kind)
{
    QList<std::pair<QString, QStringList>> choices;
    if (kind == u"MA" || kind == u"BOLL" || kind == u"VWAP")
        choices.append({QStringLiteral("source"), IndicatorConfigurationRules::sourceChoices()});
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

bool isFixedUtcOffset(const QString &timezone)
{
    if (timezone == u"UTC")
        return true;
    static const QRegularExpression offset(
        QRegularExpression::anchoredPattern(QStringLiteral("UTC([+-])([0-9]{2}):([0-9]{2})")));
    const QRegularExpressionMatch match = offset.match(timezone);
    if (!match.hasMatch())
        return false;
    const int hours = match.captured(2).toInt();
    const int minutes = match.captured(3).toInt();
    return hours <= 14 && minutes <= 59 && (hours < 14 || minutes == 0);
}

bool inRange(const QString &text, double low, double high)
{
    const std::optional<double> value = CompositionNumber::readFinite(text);
    return value && *value >= low && *value <= high;
}

} // namespace

std::optional<QString> IndicatorConfigurationRules::professionalError(QStringView kind,
                                                                      const CompositionTextMap &parameters)
{
    const CompositionTextMap values = overDefaults(kind, parameters);
    for (const auto &[key, value] : values) {
        if (key == u"length" || key == u"di_length" || key == u"adx_smoothing" || key == u"bar_interval_seconds") {
            const qint64 maximum = key == u"bar_interval_seconds" ? kMaxBarSeconds : kMaxLength;
            if (!integerParameter(value, maximum))
                return integerMessage(key, maximum);
        }
    }
    for (const auto &[key, allowed] : professionalChoices(kind)) {
        const QString *value = values.find(key);
        if (!value || !allowed.contains(*value))
            return QStringLiteral("Invalid ") + key + QLatin1Char('.');
    }
    if (kind == u"BOLL") {
        const std::optional<double> multiplier = CompositionNumber::readFinite(values.value(u"stddev_multiplier"));
        if (!multiplier || *multiplier <= 0 || *multiplier > 100)
            return QStringLiteral("Standard Deviation Multiplier must be greater than 0 and at most 100.");
    }
    if (kind == u"VWAP") {
        if (!isFixedUtcOffset(values.value(u"timezone")))
            return QStringLiteral("Use UTC or a fixed UTC±HH:MM offset; exchange/DST calendars are unavailable.");
        const std::optional<qint64> seconds = integerParameter(values.value(u"bar_interval_seconds"), kMaxBarSeconds);
        if (!seconds || kSessionSeconds % *seconds != 0)
            return QStringLiteral("Use intraday bars that divide a 24-hour session.");
    }
    return std::nullopt;
}

std::optional<QString> IndicatorConfigurationRules::oscillatorError(QStringView kind, const CompositionTextMap &parameters)
{
    const CompositionTextMap values = overDefaults(kind, parameters);
    QStringList integers{QStringLiteral("length")};
    if (kind == u"kdj")
        integers << QStringLiteral("k_smoothing") << QStringLiteral("d_smoothing");
    for (const QString &key : integers) {
        if (!integerParameter(values.value(key), kMaxLength))
            return integerMessage(key, kMaxLength);
    }
    if (kind == u"kdj") {
        if (values.value(u"smoothing_method") != u"smma")
            return QStringLiteral("Smoothing Method must be SMMA.");
        for (const QString &key : {QStringLiteral("initial_k"), QStringLiteral("initial_d")}) {
            if (!inRange(values.value(key), 0, 100))
                return key + QStringLiteral(" must be between 0 and 100.");
        }
    }
    if (kind == u"cci") {
        if (!sourceChoices().contains(values.value(u"source")))
            return QStringLiteral("Invalid Source.");
        const std::optional<double> constant = CompositionNumber::readFinite(values.value(u"constant"));
        if (!constant || *constant <= 0)
            return QStringLiteral("Constant must be greater than zero.");
    }
    return std::nullopt;
}

} // namespace tavrin
