/*
 * Supplies the bar lengths of intraday periods and prepares VWAP studies for a chart.
 * vwapHistoryAnchor finds the moment from which a study accumulates, in the study's own time zone,
 * and professionalConfigurationAtInterval gives it the chart's bar length. Configurations of
 * another kind get no anchor and come back unchanged.
 */
#include "app/modules/market/widgets/kline/controllers/kline_vwap_history.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace tavrin {

namespace {

constexpr int secondsPerDay = 86400;

// Minutes east of UTC for "UTC+hh:mm" / "UTC-hh:mm"; 0 for anything else.
int offsetMinutes(const QString &timezone)
{
    // Anchored at both ends and compiled once. "UTC+05:30" gives 330 and "UTC-03:30" gives -210,
    // as the sign covers hours and minutes together.
    static const QRegularExpression pattern(QStringLiteral("^UTC([+-])(\\d{2}):(\\d{2})$"));
    const auto match = pattern.match(timezone);
    if (!match.hasMatch())
        return 0;
    const int minutes = match.captured(2).toInt() * 60 + match.captured(3).toInt();
    return match.captured(1) == u'-' ? -minutes : minutes;
}

} // namespace

// An empty result also tells the candle time functions to use calendar dates, so giving a period a
// length here changes how its candles are aligned.
std::optional<int> chartBarSeconds(KlineTypeEnum period)
{
    switch (period) {
    case KlineTypeEnum::oneMinute: return 60;
    case KlineTypeEnum::fiveMinute: return 300;
    case KlineTypeEnum::fifteenMinute: return 900;
    case KlineTypeEnum::thirtyMinute: return 1800;
    case KlineTypeEnum::oneHour: return 3600;
    case KlineTypeEnum::twoHour: return 7200;
    case KlineTypeEnum::fortHour: return 14400;
    default: return std::nullopt;
    }
}

std::optional<qint64> vwapHistoryAnchor(const ProfessionalConfiguration &instance, qint64 lastCandleTime)
{
    // Invalid configurations are turned away first, so the parameters below are read only from a
    // valid VWAP.
    if (instance.kind() != u"VWAP" || instance.validationError())
        return std::nullopt;
    const auto &parameters = instance.parameters();
    const QString volumeType = parameters.value(u"volume_type");
    if (parameters.value(u"calendar") != u"24x7" || (volumeType != u"real" && volumeType != u"tick"))
        return std::nullopt;

    const qint64 offsetMs = qint64(offsetMinutes(parameters.value(u"timezone"))) * 60'000;
    // Shifting the time by the offset and reading it as UTC gives the local date. 20:00 UTC on 5
    // May at UTC+08:00 is already 6 May.
    const QDate local = QDateTime::fromMSecsSinceEpoch(lastCandleTime + offsetMs, QTimeZone::utc()).date();
    const QString anchor = parameters.value(u"anchor");
    // Any anchor other than weekly or monthly starts at the local day.
    QDate start = local;
    if (anchor == u"weekly")
        start = local.addDays(1 - local.dayOfWeek());
    else if (anchor == u"monthly")
        start = QDate(local.year(), local.month(), 1);
    // Taking the offset off again turns local midnight into a real UTC time: 6 May 00:00 at
    // UTC+08:00 is 5 May 16:00 UTC.
    return QDateTime(start, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch() - offsetMs;
}

ProfessionalConfiguration professionalConfigurationAtInterval(const ProfessionalConfiguration &instance,
                                                              std::optional<int> seconds)
{
    // The bars must fill a day exactly: 14400 seconds gives six and is accepted, while 86400 is a
    // whole day and leaves the configuration as it was.
    if (instance.kind() != u"VWAP" || !seconds || *seconds < 60 || *seconds >= secondsPerDay
        || secondsPerDay % *seconds != 0)
        return instance;
    JsonObject json = instance.toJson();
    const JsonValue stored = json.value(u"parameters");
    JsonObject parameters = stored.isObject() ? stored.asObject() : JsonObject{};
    // The interval is inserted as text, and the edited map must then be put back into json before
    // restoring.
    parameters.insert(QStringLiteral("bar_interval_seconds"), QString::number(*seconds));
    json.insert(QStringLiteral("parameters"), parameters);
    return ProfessionalConfiguration::restore(json);
}

} // namespace tavrin
