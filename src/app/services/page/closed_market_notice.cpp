#include "app/services/page/closed_market_notice.h"

#include "app/utils/format/key_text.h"

namespace tavrin {

QString closedMarketNotice(const std::optional<MarketStatusVO> &entry)
{
    if (!entry || entry->status.value_or(true) || !entry->gmtStart || !entry->gmtEnd)
        return {};
    const QDateTime start = entry->gmtStart->toLocalTime();
    const QDateTime end = entry->gmtEnd->toLocalTime();
    if (!start.isValid() || !end.isValid())
        return {};
    const QString fullFormat = QStringLiteral("yyyy-MM-dd HH:mm");
    const QString endFormat = start.date().year() == end.date().year() ? QStringLiteral("MM-dd HH:mm") : fullFormat;
    return keyText(QStringLiteral("marketPage_closedNotice"),
                   {{QStringLiteral("start"), start.toString(fullFormat)}, {QStringLiteral("end"), end.toString(endFormat)}});
}

} // namespace tavrin
