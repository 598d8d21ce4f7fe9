/*
 * Implements what the indicator configurations have in common: the fields, their stored form and a
 * few helpers for the derived kinds. A derived class reads an entry with readStored, applies its
 * own defaults and passes the result to the protected constructor; commonJson writes the same nine
 * keys back. The JSON rules come from ConfigurationJson and the timeframe rule from
 * ConfigurationChecks. Nothing is validated here, since validationError is left to the derived
 * classes.
 */
#include "candlegraph/entity/chart_indicator_configuration.h"

#include "candlegraph/entity/configuration_checks.h"
#include "candlegraph/entity/configuration_json.h"

#include <algorithm>
#include <utility>

namespace tavrin {

ChartIndicatorConfiguration::ChartIndicatorConfiguration(QString id, QString kind, IndicatorTextMap parameters,
                                                         IndicatorTextMap levels, QList<quint32> colors,
                                                         double lineWidth, bool referenceLinesVisible, bool visible,
                                                         QStringList timeframes)
    : id_(std::move(id)),
      kind_(std::move(kind)),
      parameters_(std::move(parameters)),
      levels_(std::move(levels)),
      colors_(std::move(colors)),
      lineWidth_(lineWidth),
      referenceLinesVisible_(referenceLinesVisible),
      visible_(visible),
      timeframes_(std::move(timeframes))
{
}

bool ChartIndicatorConfiguration::visibleAt(QStringView timeframe) const
{
    // The switch wins over the list: a hidden instance stays hidden even at a timeframe it names.
    return visible_ && ConfigurationChecks::shownAt(timeframes_, timeframe);
}

ChartIndicatorConfiguration::Stored ChartIndicatorConfiguration::readStored(const JsonObject &json)
{
    Stored stored;
    // The fields are read one after another and the first bad one throws, so an entry with several
    // errors reports the earliest in this order.
    stored.id = ConfigurationJson::text(json, u"id");
    stored.kind = ConfigurationJson::text(json, u"kind");
    stored.parameters = ConfigurationJson::textMap(json, u"parameters");
    stored.levels = ConfigurationJson::textMap(json, u"levels");
    // Kept optional so that the derived class can tell an entry without colours from one that
    // stores an empty list.
    stored.colors = ConfigurationJson::colorList(json, u"colors");
    stored.lineWidth = ConfigurationJson::real(json, u"lineWidth").value_or(1.0);
    stored.referenceLinesVisible = ConfigurationJson::flag(json, u"referenceLinesVisible");
    stored.visible = ConfigurationJson::flag(json, u"visible");
    stored.timeframes = ConfigurationJson::textList(json, u"timeframes");
    return stored;
}

JsonObject ChartIndicatorConfiguration::commonJson() const
{
    JsonObject json;
    json.append(QStringLiteral("id"), id_);
    json.append(QStringLiteral("kind"), kind_);
    json.append(QStringLiteral("parameters"), parameters_.toJson());
    json.append(QStringLiteral("levels"), levels_.toJson());
    json.append(QStringLiteral("colors"), ConfigurationJson::colorArray(colors_));
    // A width that is not finite is written as null, which readStored takes as missing and turns
    // into 1.0.
    json.append(QStringLiteral("lineWidth"), ConfigurationJson::realValue(lineWidth_));
    json.append(QStringLiteral("referenceLinesVisible"), referenceLinesVisible_);
    json.append(QStringLiteral("visible"), visible_);
    json.append(QStringLiteral("timeframes"), ConfigurationJson::textArray(timeframes_));
    return json;
}

QString ChartIndicatorConfiguration::parameterLabel(const QString &title) const
{
    // Values follow the map's order: 12, 26 and 9 under the title "MACD" give "MACD(12,26,9)", and
    // an empty map gives "MACD()".
    return title + QLatin1Char('(') + parameters_.values().join(QLatin1Char(',')) + QLatin1Char(')');
}

QList<quint32> ChartIndicatorConfiguration::paletteColors(qsizetype count)
{
    static const QList<quint32> palette{0xFF55B8F3u, 0xFFFFC857u, 0xFFAB7CF6u};
    // QList::first must not be asked for more than the list holds, so a count of 5 yields the
    // three colours there are. The count must not be negative.
    return palette.first(std::min(count, palette.size()));
}

} // namespace tavrin
