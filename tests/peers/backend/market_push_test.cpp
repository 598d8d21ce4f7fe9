#include "app_api_session.h"
#include "market_socket_client.h"

#include "app/config/app_config_file.h"
#include "app/data/model/market/market_quote_depth.h"
#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/ws/model/ws_base_model.h"
#include "app/utils/clock/virtual_clock.h"
#include "backend/demo/terminal_config.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::MarketSocketClient;

// Read as the terminal reads them.
MarketQuoteItem quoteOf(const JsonObject &frame)
{
    return WsBaseModel<MarketQuoteItem>::fromJson(frame, [](const JsonObject &content) {
               return MarketQuoteItem::fromJson(content);
           }).content;
}

MarketQuoteDepth bookOf(const JsonObject &frame)
{
    return WsBaseModel<MarketQuoteDepth>::fromJson(frame, &MarketQuoteDepth::fromJson).content;
}

QSet<QString> tickersOf(const QList<JsonObject> &frames)
{
    QSet<QString> tickers;
    for (const JsonObject &frame : frames)
        tickers.insert(frame.value(u"content").asObject().value(u"ticker").asString());
    return tickers;
}

// A back end whose prices move on virtual time, with the demo user signed
// in; clients connect with tickets from the ticket endpoint, as the
// terminal does.
class MarketPushTest : public ::testing::Test {
protected:
    std::unique_ptr<MarketSocketClient> client(QUrl socketUrl = {})
    {
        auto opened = MarketSocketClient::signedIn(session, std::move(socketUrl));
        EXPECT_TRUE(opened->connected());
        return opened;
    }

    const DemoInstrument &live(const char *ticker)
    {
        return *session.server().state().market.find(QString::fromLatin1(ticker));
    }

    VirtualClock clock;
    Clock::Override useClock{clock};
    test::AppApiSession session{test::AppApiSession::movingMarket()};
};

// On the socket the terminal's settings file names: two subscribed quotes
// move, one book follows its quote, and nothing else comes.
TEST_F(MarketPushTest, SubscribedQuotesAndBooksMoveOnTheConfiguredSocket)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavrin-trader.json"));
    ASSERT_EQ(TerminalConfig::write(path, session.server().origin(), session.server().settings()), QString());
    const QUrl configured(AppConfigFile::load(path).endpoints().webSocket);
    ASSERT_EQ(configured, session.server().webSocketUrl());

    const auto terminal = client(configured);
    terminal->subscribeQuotes({QStringLiteral("BTCUSDT"), QStringLiteral("EURUSD")});
    terminal->subscribeBooks({QStringLiteral("EURUSD")});
    ASSERT_TRUE(terminal->barrier());
    // A new subscription gets where each instrument stands now, once.
    EXPECT_EQ(terminal->frames().size(), 3);
    EXPECT_EQ(tickersOf(terminal->framesOf(0)), QSet<QString>({QStringLiteral("BTCUSDT"), QStringLiteral("EURUSD")}));
    EXPECT_EQ(tickersOf(terminal->framesOf(2)), QSet<QString>({QStringLiteral("EURUSD")}));
    for (const JsonObject &frame : terminal->framesOf(0)) {
        const MarketQuoteItem quote = quoteOf(frame);
        EXPECT_EQ(quote.bid.toString(), live(quote.ticker.toLatin1().constData()).bid.toString());
    }
    EXPECT_EQ(bookOf(terminal->framesOf(2).first()).bids.first().price.toString(), live("EURUSD").bid.toString());
    terminal->clear();
    terminal->subscribeQuotes({QStringLiteral("BTCUSDT"), QStringLiteral("EURUSD")});
    ASSERT_TRUE(terminal->barrier());
    EXPECT_TRUE(terminal->frames().isEmpty()) << "a list sent again brings nothing before a price moves";

    clock.advanceBy(3s);
    ASSERT_TRUE(terminal->barrier());

    const QList<JsonObject> quotes = terminal->framesOf(0);
    const QList<JsonObject> books = terminal->framesOf(2);
    EXPECT_EQ(quotes.size() + books.size(), terminal->frames().size());
    EXPECT_EQ(tickersOf(quotes), QSet<QString>({QStringLiteral("BTCUSDT"), QStringLiteral("EURUSD")}));
    EXPECT_EQ(tickersOf(books), QSet<QString>({QStringLiteral("EURUSD")}));

    QHash<QString, MarketQuoteItem> last;
    QHash<QString, int> pushes;
    for (const JsonObject &frame : quotes) {
        const MarketQuoteItem quote = quoteOf(frame);
        if (last.contains(quote.ticker)) {
            EXPECT_NE(quote.bid, last[quote.ticker].bid) << "a quote is pushed only when its price moved";
        }
        EXPECT_LT(quote.bid, quote.ask);
        EXPECT_EQ(frame.value(u"timestamp").asString(), QString::number(quote.time));
        last.insert(quote.ticker, quote);
        ++pushes[quote.ticker];
    }
    for (const char *ticker : {"BTCUSDT", "EURUSD"}) {
        SCOPED_TRACE(ticker);
        EXPECT_GE(pushes[QString::fromLatin1(ticker)], 10);
        const MarketQuoteItem &quote = last[QString::fromLatin1(ticker)];
        EXPECT_EQ(quote.bid.toString(), live(ticker).bid.toString());
        EXPECT_EQ(quote.ask.toString(), live(ticker).ask.toString());
        EXPECT_EQ(quote.open.toString(), live(ticker).open().toString());
        EXPECT_NE(quote.bid, DemoInstruments::find(QString::fromLatin1(ticker))->bid);
    }

    ASSERT_FALSE(books.isEmpty());
    const MarketQuoteDepth book = bookOf(books.last());
    ASSERT_EQ(book.asks.size(), 5);
    ASSERT_EQ(book.bids.size(), 5);
    EXPECT_EQ(book.asks.first().price.toString(), live("EURUSD").ask.toString());
    EXPECT_EQ(book.bids.first().price.toString(), live("EURUSD").bid.toString());
    EXPECT_EQ(book.asks[1].price - book.asks[0].price, live("EURUSD").tickSize());
    EXPECT_EQ(book.bids[0].price - book.bids[1].price, live("EURUSD").tickSize());

    // A later subscriber's first frame is the instrument as its last move
    // left it, with that move's time.
    terminal->clear();
    clock.advanceBy(250ms);
    ASSERT_TRUE(terminal->barrier());
    MarketQuoteItem lastMove = last[QStringLiteral("EURUSD")];
    for (const JsonObject &frame : terminal->framesOf(0))
        if (const MarketQuoteItem quote = quoteOf(frame); quote.ticker == QStringLiteral("EURUSD"))
            lastMove = quote;
    const auto later = client();
    later->subscribeQuotes({QStringLiteral("EURUSD")});
    ASSERT_TRUE(later->barrier());
    ASSERT_EQ(later->frames().size(), 1);
    const MarketQuoteItem first = quoteOf(later->frames().first());
    EXPECT_EQ(first.bid.toString(), lastMove.bid.toString());
    EXPECT_EQ(first.time, lastMove.time);
}

// Each client gets its own tickers only; a new list replaces the old and
// an empty list stops the pushes.
TEST_F(MarketPushTest, ListsArePerClientAndReplaceEachOther)
{
    const auto first = client();
    const auto second = client();
    first->subscribeQuotes({QStringLiteral("EURUSD")});
    second->subscribeQuotes({QStringLiteral("XAUUSD")});
    second->subscribeBooks({QStringLiteral("XAUUSD")});

    // The barriers first prove the lists taken, then every push of the
    // steps arrived.
    const auto run = [&](std::chrono::milliseconds duration) {
        ASSERT_TRUE(first->barrier());
        ASSERT_TRUE(second->barrier());
        first->clear();
        second->clear();
        clock.advanceBy(duration);
        ASSERT_TRUE(first->barrier());
        ASSERT_TRUE(second->barrier());
    };
    run(2s);
    EXPECT_EQ(tickersOf(first->frames()), QSet<QString>({QStringLiteral("EURUSD")}));
    EXPECT_TRUE(first->framesOf(2).isEmpty());
    EXPECT_EQ(tickersOf(second->framesOf(0)), QSet<QString>({QStringLiteral("XAUUSD")}));
    EXPECT_EQ(tickersOf(second->framesOf(2)), QSet<QString>({QStringLiteral("XAUUSD")}));

    first->subscribeQuotes({QStringLiteral("GBPUSD"), QStringLiteral("AAPL")});
    second->subscribeBooks({});
    run(2s);
    EXPECT_EQ(tickersOf(first->frames()), QSet<QString>({QStringLiteral("GBPUSD"), QStringLiteral("AAPL")}));
    EXPECT_EQ(tickersOf(second->framesOf(0)), QSet<QString>({QStringLiteral("XAUUSD")}));
    EXPECT_TRUE(second->framesOf(2).isEmpty());

    first->subscribeQuotes({});
    run(2s);
    EXPECT_TRUE(first->frames().isEmpty());
    EXPECT_FALSE(second->frames().isEmpty());
}

} // namespace
} // namespace tavrin
