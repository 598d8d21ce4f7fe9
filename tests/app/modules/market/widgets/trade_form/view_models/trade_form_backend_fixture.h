#pragma once

#include "app/data/model/market/market_quote_depth.h"
#include "app/data/model/market/market_quote_item.h"
#include "app/events/market_events.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/global/account_service_table.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/event_bus/event_bus.h"

#include <QCoreApplication>

#include <memory>

namespace tavrin::test {

// A signed-in demo account on the local back end (prices held still, the
// broker's markets and the wallet loaded) and the detail logic of the
// ETH/USDT page, set up as its page would have it. Prices move only by
// the frames a test fires.
class TradeFormBackendFixture : public AccountBackendFixture {
protected:
    TradeFormBackendFixture() : AccountBackendFixture(marketTicking(0)) {}

    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        startSignedInWithPages(QStringLiteral("10001"));
        wallet = registered<WalletService>();
        ASSERT_NE(wallet, nullptr);
        ASSERT_TRUE(waitUntil([&] { return wallet->walletDetail().value() != nullptr; }));
        MarketListItem row;
        row.ticker = QStringLiteral("ETHUSDT");
        row.name = QStringLiteral("ETH/USDT");
        row.ask = Decimal::parse(u"2250.60");
        row.bid = Decimal::parse(u"2250.10");
        row.pricePrecision = 2;
        logic = DependencyContainer::instance().put<MarketDetailLogic>(
            std::make_shared<MarketDetailLogic>(InstrumentKey{MarketType::crypto, row.ticker}, row),
            {.tag = MarketDetailLogic::containerTag({MarketType::crypto, row.ticker})});
        runTask(logic->initialized());
        ASSERT_TRUE(logic->canOrder()());
    }

    void TearDown() override
    {
        settle();
        logic.reset();
        AccountBackendFixture::TearDown();
    }

    // A quote and a book of the instrument at this ask and bid, delivered.
    void movePrices(const char *ask, const char *bid)
    {
        MarketQuoteItem quote;
        quote.marketType = WireEnum<MarketTypeEnum>(2);
        quote.ticker = logic->ticker();
        quote.ask = Decimal::parse(QByteArrayView(ask));
        quote.bid = Decimal::parse(QByteArrayView(bid));
        eventBus().fire(MarketQuoteEvent(quote));
        MarketQuoteDepth book;
        book.marketType = WireEnum<MarketTypeEnum>(2);
        book.ticker = logic->ticker();
        book.asks = {{quote.ask, DepthVolume(QStringLiteral("1"))}};
        book.bids = {{quote.bid, DepthVolume(QStringLiteral("1"))}};
        eventBus().fire(MarketQuoteDepthEvent(book));
        settle();
    }

    std::shared_ptr<WalletService> wallet;
    std::shared_ptr<MarketDetailLogic> logic;
};

} // namespace tavrin::test
