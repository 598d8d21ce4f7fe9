/*
 * Builds, stores, labels and checks the settings of one MACD instance. Parameters stay text from
 * construction to JSON and back, and become numbers just where a check or the short label needs
 * them. The plain constructor and `restore` both end in the constructor that lays the given texts
 * over `defaults`, so a partial map ends up complete. Building does not judge the values: a caller
 * learns of a bad one by asking `validationError`.
 */
#include "candlegraph/entity/macd_configuration.h"

#include "candlegraph/entity/configuration_checks.h"
#include "candlegraph/entity/configuration_json.h"

#include <utility>

namespace tavrin {

MacdConfiguration::MacdConfiguration(QString id) : MacdConfiguration(std::move(id), Options{}) {}

// Contradictory values are accepted here: an instance with "fast" 30 and "slow" 26 can exist, and
// `validationError` is what reports it.
MacdConfiguration::MacdConfiguration(QString id, Options options)
    : id_(std::move(id)),
      parameters_(defaults().overlaidBy(options.parameters)),
      macdColor_(options.macdColor),
      signalColor_(options.signalColor),
      positiveColor_(options.positiveColor),
      negativeColor_(options.negativeColor),
      lineWidth_(options.lineWidth),
      zeroLineVisible_(options.zeroLineVisible),
      timeframes_(std::move(options.timeframes))
{
}

// The exact spelling counts: "1.0" is one of the multiplier texts `validationError` accepts, and
// `label` prints it as it stands.
IndicatorTextMap MacdConfiguration::defaults()
{
    return {{QStringLiteral("fast"), QStringLiteral("12")},
            {QStringLiteral("slow"), QStringLiteral("26")},
            {QStringLiteral("signal"), QStringLiteral("9")},
            {QStringLiteral("source"), QStringLiteral("close")},
            {QStringLiteral("oscillator_ma_type"), QStringLiteral("ema")},
            {QStringLiteral("signal_ma_type"), QStringLiteral("ema")},
            {QStringLiteral("histogram_multiplier"), QStringLiteral("1.0")}};
}

MacdConfiguration MacdConfiguration::restore(const JsonValue &json)
{
    const JsonObject &object = ConfigurationJson::object(json);
    QString id = ConfigurationJson::text(object, u"id");
    // The designated initialisers must keep the order in which `Options` declares its fields.
    return MacdConfiguration(std::move(id),
                             {.parameters = ConfigurationJson::textMap(object, u"parameters"),
                              .macdColor = ConfigurationJson::color(object, u"macdColor").value_or(kMacdColor),
                              .signalColor = ConfigurationJson::color(object, u"signalColor").value_or(kSignalColor),
                              .positiveColor = ConfigurationJson::color(object, u"positiveColor").value_or(kPositiveColor),
                              .negativeColor = ConfigurationJson::color(object, u"negativeColor").value_or(kNegativeColor),
                              .lineWidth = ConfigurationJson::real(object, u"lineWidth").value_or(1.0),
                              .zeroLineVisible = ConfigurationJson::flag(object, u"zeroLineVisible"),
                              .timeframes = ConfigurationJson::textList(object, u"timeframes")});
}

JsonObject MacdConfiguration::toJson() const
{
    JsonObject json;
    json.append(QStringLiteral("id"), id_);
    json.append(QStringLiteral("parameters"), parameters_.toJson());
    // As qint64 a colour with its top bit set stays positive: 0xFFFFFFFF is written as 4294967295.
    json.append(QStringLiteral("macdColor"), qint64(macdColor_));
    json.append(QStringLiteral("signalColor"), qint64(signalColor_));
    json.append(QStringLiteral("positiveColor"), qint64(positiveColor_));
    json.append(QStringLiteral("negativeColor"), qint64(negativeColor_));
    json.append(QStringLiteral("lineWidth"), ConfigurationJson::realValue(lineWidth_));
    json.append(QStringLiteral("zeroLineVisible"), zeroLineVisible_);
    json.append(QStringLiteral("timeframes"), ConfigurationJson::textArray(timeframes_));
    return json;
}

QString MacdConfiguration::label() const
{
    // One `arg` call inserts all four texts and does not scan them again, so a "%2" inside a
    // parameter is not taken for a placeholder.
    return QStringLiteral("MACD(%1,%2,%3,%4×)")
        .arg(parameters_.value(u"fast"), parameters_.value(u"slow"), parameters_.value(u"signal"),
             parameters_.value(u"histogram_multiplier"));
}

QString MacdConfiguration::compactLabel() const
{
    QString label = QStringLiteral("MACD(%1,%2,%3)")
                        .arg(parameters_.value(u"fast"), parameters_.value(u"slow"), parameters_.value(u"signal"));
    const QString multiplier = parameters_.value(u"histogram_multiplier");
    // Compares the number and not the text: "1" and "1.0" both leave the suffix off, while "2.0"
    // adds it as written.
    if (ConfigurationChecks::number(multiplier) != 1.0)
        label += QStringLiteral(" ×") + multiplier;
    return label;
}

std::optional<QString> MacdConfiguration::validationError() const
{
    // This loop has to come first: it makes sure that the three lengths parse, and the comparison
    // after it dereferences the parsed values without a test of its own.
    for (const QString &key : {QStringLiteral("fast"), QStringLiteral("slow"), QStringLiteral("signal")}) {
        if (!ConfigurationChecks::integerParameter(parameters_.value(key)))
            return ConfigurationChecks::integerMessage(key);
    }
    // Equal lengths are refused too: 12 and 26 pass, 26 and 26 do not.
    if (*ConfigurationChecks::integerParameter(parameters_.value(u"fast"))
        >= *ConfigurationChecks::integerParameter(parameters_.value(u"slow")))
        return QStringLiteral("Fast Length must be less than Slow Length.");
    const QStringList averages{QStringLiteral("ema"), QStringLiteral("sma")};
    const QStringList multipliers{QStringLiteral("1.0"), QStringLiteral("2.0"), QStringLiteral("1"), QStringLiteral("2")};
    // The match is by exact text, so a multiplier of "2" or "2.0" passes and "2.00" is refused.
    // The rows hold pointers, so the lists must outlive the loop.
    const std::pair<QString, const QStringList *> choices[] = {
        {QStringLiteral("source"), &ConfigurationChecks::priceSources()},
        {QStringLiteral("oscillator_ma_type"), &averages},
        {QStringLiteral("signal_ma_type"), &averages},
        {QStringLiteral("histogram_multiplier"), &multipliers}};
    for (const auto &[key, allowed] : choices) {
        if (!allowed->contains(parameters_.value(key)))
            return QStringLiteral("Invalid ") + key + QLatin1Char('.');
    }
    return ConfigurationChecks::lineWidthError(lineWidth_);
}

bool MacdConfiguration::visibleAt(QStringView timeframe) const
{
    return ConfigurationChecks::shownAt(timeframes_, timeframe);
}

} // namespace tavrin
