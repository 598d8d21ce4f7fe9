#include "candlegraph/utils/date_format.h"

#include <QHash>

#include <array>
#include <cstdlib>
#include <functional>

namespace tavrin {

namespace {

// The digits of value preceded by as many "0" as bring it to length
// characters; a longer text stays as it is.
QString digits(qint64 value, int length)
{
    const QString text = QString::number(value);
    return text.size() >= length ? text : QString(length - text.size(), u'0') + text;
}

constexpr std::array<const char *, 12> monthNames{
    "January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
    "December"};
constexpr std::array<const char *, 12> shortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char *, 7> dayNames{"Monday", "Tuesday", "Wednesday", "Thursday",
                                               "Friday", "Saturday", "Sunday"};
constexpr std::array<const char *, 7> shortDayNames{"Mon", "Tue", "Wed", "Thur", "Fri", "Sat", "Sun"};

// The fields of one date-time in its own zone.
struct Fields {
    QDate date;
    QTime clock;
    QDateTime time;
};

int hour12(const Fields &f)
{
    const int hour = f.clock.hour() % 12;
    return hour == 0 ? 12 : hour;
}

// (Whole days from local midnight of 1 January of the year to the time, + 7) / 7.
qint64 weekOfYear(const Fields &f)
{
    const QDateTime newYear(QDate(f.date.year(), 1, 1), QTime(0, 0), Qt::LocalTime);
    const qint64 days = newYear.msecsTo(f.time) / (24 * 3600 * 1000);
    return (days + 7) / 7;
}

QString zoneOffset(const Fields &f)
{
    const int offsetMinutes = f.time.offsetFromUtc() / 60;
    if (offsetMinutes == 0)
        return QStringLiteral("Z");
    const int magnitude = std::abs(offsetMinutes);
    return (offsetMinutes > 0 ? QStringLiteral("+") : QStringLiteral("-")) + digits(magnitude / 60, 2)
        + digits(magnitude % 60, 2);
}

QString zoneName(const Fields &f)
{
    return f.time.timeSpec() == Qt::UTC ? QStringLiteral("UTC") : f.time.timeZoneAbbreviation();
}

using TokenText = std::function<QString(const Fields &)>;

const QHash<QString, TokenText> &tokens()
{
    static const QHash<QString, TokenText> table{
        {QStringLiteral("yyyy"), [](const Fields &f) { return digits(f.date.year(), 4); }},
        {QStringLiteral("yy"), [](const Fields &f) { return digits(((f.date.year() % 100) + 100) % 100, 2); }},
        {QStringLiteral("mm"), [](const Fields &f) { return digits(f.date.month(), 2); }},
        {QStringLiteral("m"), [](const Fields &f) { return QString::number(f.date.month()); }},
        {QStringLiteral("MM"), [](const Fields &f) { return QString::fromLatin1(monthNames[f.date.month() - 1]); }},
        {QStringLiteral("M"),
         [](const Fields &f) { return QString::fromLatin1(shortMonthNames[f.date.month() - 1]); }},
        {QStringLiteral("dd"), [](const Fields &f) { return digits(f.date.day(), 2); }},
        {QStringLiteral("d"), [](const Fields &f) { return QString::number(f.date.day()); }},
        {QStringLiteral("w"), [](const Fields &f) { return QString::number((f.date.day() + 7) / 7); }},
        {QStringLiteral("W"), [](const Fields &f) { return QString::number(weekOfYear(f)); }},
        {QStringLiteral("WW"), [](const Fields &f) { return digits(weekOfYear(f), 2); }},
        {QStringLiteral("DD"),
         [](const Fields &f) { return QString::fromLatin1(dayNames[f.date.dayOfWeek() - 1]); }},
        {QStringLiteral("D"),
         [](const Fields &f) { return QString::fromLatin1(shortDayNames[f.date.dayOfWeek() - 1]); }},
        {QStringLiteral("HH"), [](const Fields &f) { return digits(f.clock.hour(), 2); }},
        {QStringLiteral("H"), [](const Fields &f) { return QString::number(f.clock.hour()); }},
        {QStringLiteral("hh"), [](const Fields &f) { return digits(hour12(f), 2); }},
        {QStringLiteral("h"), [](const Fields &f) { return QString::number(hour12(f)); }},
        {QStringLiteral("am"),
         [](const Fields &f) { return f.clock.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); }},
        {QStringLiteral("nn"), [](const Fields &f) { return digits(f.clock.minute(), 2); }},
        {QStringLiteral("n"), [](const Fields &f) { return QString::number(f.clock.minute()); }},
        {QStringLiteral("ss"), [](const Fields &f) { return digits(f.clock.second(), 2); }},
        {QStringLiteral("s"), [](const Fields &f) { return QString::number(f.clock.second()); }},
        {QStringLiteral("SSS"), [](const Fields &f) { return digits(f.clock.msec(), 3); }},
        {QStringLiteral("S"), [](const Fields &f) { return QString::number(f.clock.second()); }},
        {QStringLiteral("uuu"), [](const Fields &) { return digits(0, 2); }},
        {QStringLiteral("u"), [](const Fields &) { return QStringLiteral("0"); }},
        {QStringLiteral("z"), zoneOffset},
        {QStringLiteral("Z"), zoneName},
    };
    return table;
}

} // namespace

QString dateFormat(const QDateTime &time, const QStringList &formats)
{
    const Fields fields{time.date(), time.time(), time};
    const auto &table = tokens();
    QString text;
    for (const QString &format : formats) {
        const auto token = table.constFind(format);
        text += token == table.cend() ? format : (*token)(fields);
    }
    return text;
}

} // namespace tavrin
