/*
 * Drives the broker catalog through loads whose answers the test releases by hand, so that
 * overlapping, failed and late answers can come in a chosen order. A load calls a source function,
 * which queues a Pending and waits on it until give or fail finishes it and turns the event loop.
 * New entries go to the back of their queue, so back() is the latest load and front() the oldest.
 * The last test passes the catalog to the form state, which decides whether an import may start
 * and builds its request.
 */
#include "app/quant/presentation/controllers/broker_import_catalog.h"

#include "app/quant/presentation/controllers/broker_import_form_state.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoroFuture>
#include <QPromise>
#include <QTimeZone>

#include <deque>

namespace tavrin {
namespace {

// An answer the test gives when it wants.
template <typename T>
class Pending {
public:
    Pending() : promise_(std::make_shared<QPromise<T>>()) { promise_->start(); }
    // A moved-from object holds no promise, which is why the destructor tests the pointer first.
    Pending(Pending &&) noexcept = default;
    // An answer never given fails, so that no load waits on a cancelled
    // future after its test.
    ~Pending()
    {
        if (promise_ && !promise_->future().isFinished())
            fail();
    }
    // A QCoro task starts at once, so the future is already in the coroutine's frame when this
    // returns, and the coroutine does not touch the object afterwards.
    QCoro::Task<T> wait() const
    {
        QFuture<T> future = promise_->future();
        co_return co_await future;
    }
    void give(T value)
    {
        // The result has to be added before finish, since a finished promise takes no more
        // results.
        promise_->addResult(std::move(value));
        promise_->finish();
        settle();
    }
    void fail()
    {
        // Makes a second call, or one after give, do nothing.
        if (promise_->future().isFinished())
            return;
        promise_->setException(std::make_exception_ptr(StateError(QStringLiteral("broker down"))));
        promise_->finish();
        settle();
    }
    static void settle()
    {
        // The end of a future reaches its waiting coroutine through the event loop, so without
        // these turns the expectations right after give would still see a running load. Several
        // turns leave room for events posted by earlier ones.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

private:
    std::shared_ptr<QPromise<T>> promise_;
};

using Markets = QList<QuantBrokerMarket>;
using Tickers = QList<QuantBrokerTicker>;

const QuantBrokerMarket crypto{2, QStringLiteral("crypto"), QStringLiteral("电子货币")};
const QuantBrokerMarket stock{3, QStringLiteral("stock"), QStringLiteral("股票")};
const QuantBrokerTicker btc{QStringLiteral("BTCUSDT"), QStringLiteral("BTC/USDT")};
const QuantBrokerTicker aapl{QStringLiteral("AAPL"), QStringLiteral("Apple")};

class BrokerImportCatalogTest : public ::testing::Test {
protected:
    // The ticker source ignores which market it is asked for, so the tests tell loads apart by
    // their place in the queue alone.
    BrokerImportCatalogTest()
        : catalog(std::make_shared<BrokerImportCatalog>(BrokerImportSource{
              [this] { return markets.emplace_back().wait(); },
              [this](QuantBrokerMarket) { return tickers.emplace_back().wait(); }}))
    {
        subscription = catalog->changes().subscribe([this] { ++notices; });
    }

    // Returns while the load still waits for its answer, which lets a test start a second one over
    // it.
    void loadTickers(const QuantBrokerMarket &market)
    {
        startDetached(catalog->loadTickers(market), QStringLiteral("a test load"));
    }

    // A deque keeps references to its elements valid while more are added at the back. Both queues
    // are declared before the catalog and the subscription, so they are destroyed after them, and
    // an unanswered load fails once the fixture has let go of both.
    std::deque<Pending<Markets>> markets;
    std::deque<Pending<Tickers>> tickers;
    std::shared_ptr<BrokerImportCatalog> catalog;
    Subscription subscription;
    int notices = 0;
};

TEST_F(BrokerImportCatalogTest, MarketLoadsEndInTheirFixedTextsAndRetryLoadsAgain)
{
    startDetached(catalog->loadMarkets(), QStringLiteral("a test load"));
    EXPECT_TRUE(catalog->loadingMarkets());
    // An empty list counts as an error with its own text, not as a successful load.
    markets.back().give({});
    EXPECT_FALSE(catalog->loadingMarkets());
    EXPECT_EQ(catalog->error(), QStringLiteral("当前经纪商未提供可用市场"));

    catalog->retry();
    ASSERT_EQ(markets.size(), 2U);
    // Retry clears the old error as soon as it starts, before the new answer arrives.
    EXPECT_EQ(catalog->error(), std::nullopt);
    markets.back().fail();
    EXPECT_EQ(catalog->error(), QStringLiteral("无法读取经纪商市场，请检查登录连接后重试"));

    catalog->retry();
    markets.back().give({crypto, stock});
    EXPECT_EQ(catalog->markets(), (Markets{crypto, stock}));
    EXPECT_EQ(catalog->error(), std::nullopt);
}

TEST_F(BrokerImportCatalogTest, OnlyTheLatestInstrumentLoadChangesAnything)
{
    loadTickers(crypto);
    loadTickers(stock);
    // A's answer after B started: dropped, and B's load still runs.
    tickers.front().give({btc});
    EXPECT_TRUE(catalog->tickers().isEmpty());
    EXPECT_TRUE(catalog->loadingTickers());
    EXPECT_EQ(catalog->selectedMarket(), stock);
    tickers.back().give({aapl});
    EXPECT_EQ(catalog->tickers(), Tickers{aapl});
    EXPECT_FALSE(catalog->loadingTickers());

    // An overtaken load that fails sets no error.
    loadTickers(crypto);
    loadTickers(stock);
    // Entries 0 and 1 belong to the first pair of loads, so 2 is the overtaken crypto load and 3
    // the stock load that replaced it.
    tickers.at(2).fail();
    EXPECT_EQ(catalog->error(), std::nullopt);
    tickers.at(3).fail();
    EXPECT_EQ(catalog->error(), QStringLiteral("无法读取该市场的产品，请重试"));

    // Retry reloads the picked market; an empty answer has its own text.
    catalog->retry();
    // With a market picked, retry asks for its tickers again, so back() is now a fifth entry.
    tickers.back().give({});
    EXPECT_EQ(catalog->error(), QStringLiteral("该市场没有可用产品，请选择其他市场"));
}

TEST_F(BrokerImportCatalogTest, PickingAMarketAgainClearsThePickedInstrument)
{
    loadTickers(crypto);
    tickers.back().give({btc});
    catalog->selectTicker(btc);
    loadTickers(crypto);
    // The second load is left unanswered: picking clears the list and the picked ticker at once,
    // even for the same market.
    EXPECT_EQ(catalog->selectedTicker(), std::nullopt);
    EXPECT_TRUE(catalog->tickers().isEmpty());
}

TEST_F(BrokerImportCatalogTest, LoadsEndingAfterDisposeNotifyNobody)
{
    loadTickers(crypto);
    startDetached(catalog->loadMarkets(), QStringLiteral("a test load"));
    // Counted after both loads have started, so notices raised by starting them do not matter.
    const int before = notices;
    catalog->dispose();
    tickers.back().give({btc});
    markets.back().give({crypto});
    EXPECT_EQ(notices, before);
    EXPECT_TRUE(catalog->tickers().isEmpty());
    EXPECT_TRUE(catalog->markets().isEmpty());
}

TEST_F(BrokerImportCatalogTest, TheImportButtonNeedsATickerARangeAndAQuoteCurrency)
{
    BrokerImportFormState state =
        BrokerImportFormState::opened(QDateTime(QDate(2026, 3, 10), QTime(15, 30), QTimeZone::utc()));
    // The five UTC days before today.
    EXPECT_EQ(state.start, QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc()));
    // The end is today's midnight and is exclusive: 5 to 9 March are covered, and 10 March is not.
    EXPECT_EQ(state.end, QDateTime(QDate(2026, 3, 10), QTime(0, 0), QTimeZone::utc()));
    EXPECT_EQ(state.timeframe, QStringLiteral("1m"));
    EXPECT_EQ(state.mode, BrokerImportFormState::Mode::api);
    EXPECT_FALSE(state.canImport(*catalog));

    loadTickers(crypto);
    tickers.back().give({btc});
    catalog->selectTicker(btc);
    // Typed text is trimmed and upper-cased, then stored even when it is not acceptable; only the
    // button stays disabled. One letter is too short, twelve are accepted and thirteen are not,
    // and a leading digit or a hyphen is refused.
    const struct {
        const char *typed;
        const char *stored;
        bool enabled;
    } currencies[] = {
        {"  usdt ", "USDT", true}, {"U", "U", false}, {"1USD", "1USD", false}, {"US-D", "US-D", false},
        {"ABCDEFGHIJKL", "ABCDEFGHIJKL", true}, {"ABCDEFGHIJKLM", "ABCDEFGHIJKLM", false}, {"", "", false},
    };
    for (const auto &row : currencies) {
        SCOPED_TRACE(row.typed);
        state.setQuoteCurrency(QString::fromLatin1(row.typed));
        EXPECT_EQ(state.quoteCurrency, QString::fromLatin1(row.stored));
        EXPECT_EQ(state.canImport(*catalog), row.enabled);
    }
    // The last row left the currency empty, which would by itself disable the button and hide what
    // the range checks show.
    state.setQuoteCurrency(QStringLiteral("usdt"));
    // An empty range is refused, and so is a reversed one below.
    state.end = state.start;
    EXPECT_FALSE(state.canImport(*catalog));
    state.end = state.start.addDays(-1);
    EXPECT_FALSE(state.canImport(*catalog));
    state.end = state.start.addDays(2);
    EXPECT_TRUE(state.canImport(*catalog));
    catalog->selectTicker(std::nullopt);
    EXPECT_FALSE(state.canImport(*catalog));
    catalog->selectTicker(btc);
    loadTickers(crypto);
    // Starting the load cleared the picked ticker, so it is picked again to leave the running load
    // as the one reason for refusal.
    catalog->selectTicker(btc);
    // Still loading the market's instruments.
    EXPECT_FALSE(state.canImport(*catalog));
    tickers.back().give({btc});
    catalog->selectTicker(btc);
    state.simulatedPriceStep = QStringLiteral("0.5");
    // Market and instrument come from the catalog, the rest from the form. The end is 5 March plus
    // the two days set above, so 7 March.
    const QuantBrokerImportRequest request = state.request(*catalog);
    EXPECT_EQ(request.market, crypto);
    EXPECT_EQ(request.instrumentId, QStringLiteral("BTCUSDT"));
    EXPECT_EQ(request.quoteCurrency, QStringLiteral("USDT"));
    EXPECT_EQ(request.simulatedPriceStep, QStringLiteral("0.5"));
    EXPECT_EQ(request.start, state.start);
    EXPECT_EQ(request.end, QDateTime(QDate(2026, 3, 7), QTime(0, 0), QTimeZone::utc()));
}

} // namespace
} // namespace tavrin
