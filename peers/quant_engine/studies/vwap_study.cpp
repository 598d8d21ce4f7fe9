/*
 * Turns bars into a running price-volume average that starts over at each new anchor period.
 * Parameters are first read into VwapSettings, and from there the whole-table computation and the
 * bar-by-bar runner both go through Anchored::step, so the two share one arithmetic. The step
 * keeps exact integer sums and divides only for the output. As those sums carry over from bar to
 * bar, bars have to be stepped in order, starting at index 0.
 */
#include "quant_engine/studies/vwap_study.h"

#include "quant_engine/arithmetic/fixed_decimal.h"

#include <QDate>
#include <QRegularExpression>

namespace tavrin {

namespace {

constexpr qint64 kDayMs = 86400000;

struct VwapSettings {
    QString source;
    QString anchor;
    // Added to a UTC time to get local time, so it is positive east of UTC.
    qint64 offsetMs = 0;
};

// Division rounded down, where C++ rounds toward zero. One millisecond before 1970 is -1: plain
// division by kDayMs gives 0, the same day as just after the epoch, while this gives -1.
qint64 floorDivide(qint64 a, qint64 b)
{
    const qint64 quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// The anchor period of a time, as a number that changes exactly when a new
// period starts.
qint64 periodOf(qint64 timeMs, const VwapSettings &settings)
{
    // The shift comes before the division, so days turn at local midnight: 20:00 UTC on day 0 is
    // already day 1 at UTC+08:00.
    const qint64 day = floorDivide(timeMs + settings.offsetMs, kDayMs);
    if (settings.anchor == u"weekly")
        return floorDivide(day + 3, 7); // the epoch's day 0 was a Thursday
    if (settings.anchor == u"monthly") {
        const QDate date = QDate(1970, 1, 1).addDays(day);
        // Consecutive across the year's end: December 2023 is 24288 and January 2024 is 24289.
        return qint64(date.year()) * 12 + date.month();
    }
    return day;
}

// The sums of the anchor period so far; bar by bar, a new period starts
// them afresh.
struct Anchored {
    mpz_class weighted; // sum of price * volume, at scale 36
    mpz_class volume;   // sum of volumes
    qint64 period = 0;

    void step(const VwapSettings &settings, const Series &prices, const Series &volumes,
              qint64 timeMs, qsizetype i, Series &out)
    {
        const qint64 current = periodOf(timeMs, settings);
        // The first bar is tested by its index because 0, the initial period, is also the number
        // of a real one.
        if (i == 0 || current != period) {
            period = current;
            weighted = 0;
            volume = 0;
        }
        mpz_class price;
        mpz_class amount;
        prices.get(i, price);
        volumes.get(i, amount);
        mpz_addmul(weighted.get_mpz_t(), price.get_mpz_t(), amount.get_mpz_t());
        volume += amount;
        // GMP cannot divide by zero. The bar gets no value, but the sums stay, so a later bar of
        // the period can still have one.
        if (volume == 0) {
            out.clear(i);
            return;
        }
        mpz_class value;
        // The volume's scale cancels out, leaving the scale of the price, truncated toward zero.
        // Prices 10 and 13 with volumes 1 and 2 give 36 / 3 = 12. The rounded value is never fed
        // back into the sums.
        mpz_tdiv_q(value.get_mpz_t(), weighted.get_mpz_t(), volume.get_mpz_t());
        out.set(i, value);
    }
};

Series weightedAverage(const VwapSettings &settings, BarTable &bars)
{
    const Series &prices = bars.source(settings.source);
    const Series &volumes = bars.column(BarTable::Volume);
    const std::vector<qint64> &times = bars.times();
    Series out(bars.size());
    Anchored state;
    for (qsizetype i = 0; i < bars.size(); ++i)
        state.step(settings, prices, volumes, times[size_t(i)], i, out);
    return out;
}

std::unique_ptr<StudyRunner> weightedAverageRunner(VwapSettings settings)
{
    // The settings live in the closure and the sums in the state; outputs[0] is the single port,
    // "vwap".
    return steppedRunner(Anchored(), [settings = std::move(settings)](Anchored &state, RunningBars &bars, qsizetype i,
                                                                      std::vector<Series> &outputs) {
        state.step(settings, bars.source(settings.source), bars.column(BarTable::Volume), bars.times()[size_t(i)], i, outputs[0]);
    });
}

// "UTC", or "UTC+HH:MM" / "UTC-HH:MM" up to 14:00: the shift of local time.
bool zoneOffset(const QString &zone, qint64 &offsetMs)
{
    // On failure offsetMs is left untouched and the caller reports the parameter.
    if (zone == u"UTC") {
        offsetMs = 0;
        return true;
    }
    static const QRegularExpression pattern(QStringLiteral("^UTC([+-])([0-9]{2}):([0-9]{2})$"));
    const QRegularExpressionMatch match = pattern.match(zone);
    if (!match.hasMatch())
        return false;
    const int hours = match.captured(2).toInt();
    const int minutes = match.captured(3).toInt();
    if (hours > 14 || minutes > 59 || (hours == 14 && minutes != 0))
        return false;
    // "UTC-03:30" gives 210 minutes, hence -12600000.
    offsetMs = (qint64(hours) * 60 + minutes) * 60000 * (match.captured(1) == u"-" ? -1 : 1);
    return true;
}

VwapSettings vwapSettings(const StudyParameters &parameters)
{
    VwapSettings settings;
    settings.source = parameters.choice(QStringLiteral("source"), priceSources());
    settings.anchor = parameters.choice(QStringLiteral("anchor"), {QStringLiteral("session"), QStringLiteral("weekly"),
                                                                    QStringLiteral("monthly")});
    parameters.choice(QStringLiteral("calendar"), {QStringLiteral("unknown"), QStringLiteral("24x7")});
    if (!zoneOffset(parameters.text(QStringLiteral("timezone")), settings.offsetMs))
        parameters.fail(QStringLiteral("timezone"));
    parameters.choice(QStringLiteral("volume_type"),
                      {QStringLiteral("unknown"), QStringLiteral("real"), QStringLiteral("tick")});
    const int interval = parameters.integer(QStringLiteral("bar_interval_seconds"), 1, 86399);
    // Bars must fill a day evenly: 60 passes with 1440 bars, 7 fails with a remainder of 6.
    if (86400 % interval != 0)
        parameters.fail(QStringLiteral("bar_interval_seconds"));
    return settings;
}

} // namespace

StudyDefinition vwapStudy()
{
    StudyDefinition definition;
    definition.kind = QStringLiteral("VWAP");
    definition.defaults = {{QStringLiteral("source"), QStringLiteral("hlc3")},
                     {QStringLiteral("anchor"), QStringLiteral("session")},
                     {QStringLiteral("calendar"), QStringLiteral("unknown")},
                     {QStringLiteral("timezone"), QStringLiteral("UTC")},
                     {QStringLiteral("volume_type"), QStringLiteral("unknown")},
                     {QStringLiteral("bar_interval_seconds"), QStringLiteral("60")}};
    definition.ports = {QStringLiteral("vwap")};
    // Settings are read once here, before a bar table is involved; the returned computation
    // carries its own copy.
    definition.prepare = [](const StudyParameters &parameters) -> StudyDefinition::Computation {
        const VwapSettings settings = vwapSettings(parameters);
        return [settings](BarTable &bars) { return seriesList(weightedAverage(settings, bars)); };
    };
    definition.prepareRunner = [](const StudyParameters &parameters) {
        return weightedAverageRunner(vwapSettings(parameters));
    };
    return definition;
}

} // namespace tavrin
