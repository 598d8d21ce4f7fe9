#include "app/data/model/market/market_quote_item.h"

#include "app/utils/date/local_epoch_cache.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"
#include "app/utils/model/utc_str_to_epoch_ms.h"

namespace tavrin {

MarketQuoteItem MarketQuoteItem::fromJson(const JsonObject &json, const NowSource &now)
{
    ModelReader r(json, now);
    auto price = [&r](QStringView key) { return r.decimal(key).stringOnly().orDefault(Decimal()); };
    MarketQuoteItem item;
    item.marketType = WireEnum<MarketTypeEnum>(r.integer(u"marketType").required());
    item.ticker = r.text(u"ticker").required();
    if (std::optional<qint64> time = r.instant(u"time"))
        item.time = *time;
    else
        item.time = utcStrToEpochMs(QStringView(), now);
    item.change = price(u"change");
    item.percent = price(u"percent");
    if (std::optional<QString> volume = r.text(u"volume"))
        item.volume = std::move(*volume);
    item.number = r.integer(u"number").orDefault(0);
    item.high = price(u"high");
    item.low = price(u"low");
    item.ask = price(u"ask");
    item.bid = price(u"bid");
    item.close = price(u"close");
    item.open = price(u"open");
    if (std::optional<QString> quoteVolume = r.text(u"quoteVolume"))
        item.quoteVolume = std::move(*quoteVolume);
    return item;
}

JsonObject MarketQuoteItem::toJson() const
{
    ModelWriter w;
    w.integer(u"marketType", marketType.wire())
        .text(u"ticker", ticker)
        .text(u"time", LocalEpochCache::shared().localText(time, u"yyyy-MM-dd'T'HH:mm:ss.zzz"))
        .decimal(u"change", change)
        .decimal(u"percent", percent)
        .text(u"volume", volume)
        .integer(u"number", number)
        .decimal(u"high", high)
        .decimal(u"low", low)
        .decimal(u"ask", ask)
        .decimal(u"bid", bid)
        .decimal(u"close", close)
        .decimal(u"open", open);
    return w.object();
}

} // namespace tavrin
