#include "app/data/model/market/k_line_frame.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject KLineFrame::toJson() const
{
    ModelWriter w;
    w.text(u"market", market)
        .text(u"ticker", ticker)
        .decimal(u"open", open)
        .decimal(u"close", close)
        .decimal(u"high", high)
        .decimal(u"low", low)
        .boolean(u"formKline", formKline)
        .decimal(u"volume", volume)
        .decimal(u"quoteVolume", quoteVolume)
        .decimal(u"quote", quote)
        .isoTime(u"time", time);
    return w.object();
}

} // namespace tavrin
