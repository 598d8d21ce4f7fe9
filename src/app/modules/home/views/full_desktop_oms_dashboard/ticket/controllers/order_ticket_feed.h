#pragma once

#include "app/dataSdk/model/api_base_response_model.h"
#include "app/dataSdk/models/market/ticker_dto.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/order_ticket_form.h"
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace tavrin {

// What the feed talks to; each left empty takes the process's own.
struct OrderTicketFeedServices {
    using TickerDetail = std::function<QCoro::Task<ApiBaseResponseModel<TickerDetailDTO>>(TickerDTO)>;

    TickerDetail tickerDetail = {};
    QuoteFeedServices quotes = QuoteFeedServices::app();
};

// Keeps the ticket's form fed: the instrument's quote registration under
// the ticket's own owner key, its live quotes and its parameters from the
// server. An answer for an instrument the ticket no longer shows is dropped.
class OrderTicketFeed {
public:
    OrderTicketFeed(OrderTicketForm &form, std::function<OrderTicketAccount()> account, std::function<void()> changed,
                    OrderTicketFeedServices services = {});
    ~OrderTicketFeed();
    OrderTicketFeed(const OrderTicketFeed &) = delete;
    OrderTicketFeed &operator=(const OrderTicketFeed &) = delete;

    // Registers and loads the form's instrument.
    void start();
    // Another instrument; the same one changes nothing.
    void changeInstrument(InstrumentKey instrument);

    bool loadingDetail() const noexcept { return loadingDetail_; }
    const QString &owner() const noexcept { return owner_; }

private:
    void registerQuotes();
    QCoro::Task<void> loadInstrument();

    OrderTicketForm &form_;
    std::function<OrderTicketAccount()> account_;
    std::function<void()> changed_;
    OrderTicketFeedServices services_;
    QString owner_;
    std::optional<MarketType> quoteMarket_;
    bool loadingDetail_ = false;
    Subscription quotes_;
    AliveToken alive_;
};

} // namespace tavrin
