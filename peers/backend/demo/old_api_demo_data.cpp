#include "backend/demo/old_api_demo_data.h"

namespace tavrin {

namespace {

JsonObject earnings(const QString &date, const QString &name, const QString &ticker, const QString &earnings,
                    const QString &revenue)
{
    JsonObject item;
    item.append(QStringLiteral("date"), date);
    item.append(QStringLiteral("name"), name);
    item.append(QStringLiteral("logo"), QString());
    item.append(QStringLiteral("ticker"), ticker);
    item.append(QStringLiteral("earnings"), earnings);
    item.append(QStringLiteral("earningsPrevious"), QStringLiteral("1.02"));
    item.append(QStringLiteral("revenue"), revenue);
    item.append(QStringLiteral("revenuePrevious"), QStringLiteral("81.8B"));
    item.append(QStringLiteral("value"), QStringLiteral("2.9T"));
    item.append(QStringLiteral("isBefore"), QStringLiteral("1"));
    item.append(QStringLiteral("country"), QStringLiteral("US"));
    item.append(QStringLiteral("total"), 2);
    return item;
}

JsonObject release(const QString &date, const QString &time, const QString &name, const QString &value)
{
    JsonObject item;
    item.append(QStringLiteral("date"), date);
    item.append(QStringLiteral("time"), time);
    item.append(QStringLiteral("country"), QStringLiteral("US"));
    item.append(QStringLiteral("level"), QStringLiteral("3"));
    item.append(QStringLiteral("name"), name);
    item.append(QStringLiteral("value"), value);
    item.append(QStringLiteral("forecastValue"), QStringLiteral("3.9%"));
    item.append(QStringLiteral("previousValue"), QStringLiteral("3.8%"));
    item.append(QStringLiteral("total"), 2);
    return item;
}

} // namespace

JsonArray OldApiDemoData::financialCalendar(const QString &date)
{
    return JsonArray{earnings(date, QStringLiteral("Demo Devices Inc."), QStringLiteral("DDEV"), QStringLiteral("1.10"),
                              QStringLiteral("84.2B")),
                     earnings(date, QStringLiteral("Sample Foods Co."), QStringLiteral("SMPF"), QStringLiteral("0.45"),
                              QStringLiteral("3.1B"))};
}

JsonArray OldApiDemoData::economicCalendar(const QString &date)
{
    return JsonArray{release(date, QStringLiteral("08:30"), QStringLiteral("Unemployment Rate"), QStringLiteral("3.9%")),
                     release(date, QStringLiteral("10:00"), QStringLiteral("Consumer Confidence"), QStringLiteral("102.0"))};
}

JsonObject OldApiDemoData::bankCard(const QString &userId)
{
    JsonObject card;
    card.append(QStringLiteral("id"), QStringLiteral("card-1"));
    card.append(QStringLiteral("userId"), userId);
    card.append(QStringLiteral("bankCountry"), QStringLiteral("SG"));
    card.append(QStringLiteral("bankCity"), QStringLiteral("Singapore"));
    card.append(QStringLiteral("bankName"), QStringLiteral("Demo Bank"));
    card.append(QStringLiteral("bankAddress"), QStringLiteral("1 Demo Street"));
    card.append(QStringLiteral("swiftCode"), QStringLiteral("DEMOSGSG"));
    card.append(QStringLiteral("bankAccount"), QStringLiteral("000123456789"));
    card.append(QStringLiteral("holderName"), QStringLiteral("Demo User"));
    card.append(QStringLiteral("holderAddress"), QStringLiteral("2 Demo Road"));
    card.append(QStringLiteral("status"), QStringLiteral("1"));
    return card;
}

} // namespace tavrin
