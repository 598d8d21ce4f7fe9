#include "app/dataSdk/models/kline/kline_response_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

KlineResponseDTO KlineResponseDTO::fromJson(const JsonObject &json, const NowSource &now)
{
    ModelReader r(json, now);
    return KlineResponseDTO{
        .ticker = r.text(u"ticker"),
        .high = r.decimal(u"high"),
        .low = r.decimal(u"low"),
        .open = r.decimal(u"open"),
        .close = r.decimal(u"close"),
        .volume = r.decimal(u"volume"),
        .quoteVolume = r.decimal(u"quoteVolume"),
        .quote = r.decimal(u"quote"),
        .openTimeMs = r.instant(u"time"),
    };
}

JsonObject KlineResponseDTO::toJson() const
{
    ModelWriter w;
    w.text(u"ticker", ticker)
        .decimal(u"high", high)
        .decimal(u"low", low)
        .decimal(u"open", open)
        .decimal(u"close", close)
        .decimal(u"volume", volume)
        .decimal(u"quoteVolume", quoteVolume)
        .decimal(u"quote", quote)
        .integer(u"time", openTimeMs);
    return w.object();
}

} // namespace tavrin
