#include "app/dataSdk/ws/wsHandle/market_data_handle.h"

#include "app/dataSdk/ws/model/ws_base_model.h"
#include "app/dataSdk/ws/wsHandle/ws_msg_type_table.h"
#include "app/events/market_events.h"
#include "app/utils/event_bus/event_bus.h"

#include <memory>

namespace tavrin {

namespace {

class MarketDataHandle {
public:
    static const MarketDataHandle &instance()
    {
        static const MarketDataHandle shared;
        return shared;
    }

    void handle(const JsonObject &frame) const
    {
        if (const auto operation = table_.find(frame))
            (this->*operation)(frame);
    }

private:
    void handleQuoteData(const JsonObject &frame) const
    {
        auto model = WsBaseModel<MarketQuoteItem>::fromJson(
            frame, [](const JsonObject &content) { return MarketQuoteItem::fromJson(content); });
        // Built in place: the quote is not copied on its way to the listeners.
        eventBus().fire(std::make_shared<const MarketQuoteEvent>(std::move(model.content)));
    }

    void handleDepthData(const JsonObject &frame) const
    {
        auto model = WsBaseModel<MarketQuoteDepth>::fromJson(frame, &MarketQuoteDepth::fromJson);
        eventBus().fire(std::make_shared<const MarketQuoteDepthEvent>(std::move(model.content)));
    }

    const WsMsgTypeTable<MarketDataHandle> table_{
        {0, &MarketDataHandle::handleQuoteData},
        {2, &MarketDataHandle::handleDepthData},
    };
};

} // namespace

void marketDataHandle(const JsonObject &frame)
{
    MarketDataHandle::instance().handle(frame);
}

} // namespace tavrin
