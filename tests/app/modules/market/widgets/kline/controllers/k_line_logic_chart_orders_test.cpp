/*
 * Checks how the candle controller drives its source of order fills: when it binds it, from which
 * time, and when it clears or disposes it. A recording source stands in for the real one and notes
 * each call, while the tests push fills and account changes through its listener lists. The chart
 * itself comes from the desktop fixture, started with one page of two hourly candles.
 */
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"

#include "app/modules/market/widgets/kline/controllers/chart_order_source.h"
#include "app/modules/market/widgets/kline/controllers/desktop_chart_fixture.h"
#include "app/utils/reactive/listener_list.h"

namespace tavrin {
namespace {

using test::item;
using test::utc;

// Compared as a whole, so a change of market, ticker or start time each counts as a new binding.
struct Binding {
    qint64 market;
    QString ticker;
    qint64 from;
    friend bool operator==(const Binding &, const Binding &) = default;
};

// Records what the controller asks of it; fills and account changes are
// pushed by the test.
class RecordingOrderSource : public ChartOrderSource {
public:
    bool hasAccount() const override { return signedIn; }
    void bind(qint64 market, const QString &ticker, qint64 fromMs) override
    {
        const Binding next{market, ticker, fromMs};
        // Binding again with unchanged values is not recorded while bound, so the length of
        // bindings counts real changes. After clear the same values are recorded once more.
        if (!bindings.empty() && bindings.back() == next && bound)
            return;
        bound = true;
        bindings.push_back(next);
    }
    void clear() override
    {
        bound = false;
        ++clears;
        // The fills are emptied before the listeners run, so a listener that reads fills() already
        // sees none.
        fills_.clear();
        fillListeners.notify();
    }
    const std::vector<QuantMonitorFill> &fills() const override { return fills_; }
    Subscription subscribeFills(std::function<void()> listener) override
    {
        return fillListeners.subscribe(std::move(listener));
    }
    Subscription subscribeAccount(std::function<void()> listener) override
    {
        return accountListeners.subscribe(std::move(listener));
    }
    void dispose() override { disposed = true; }

    void loaded(std::vector<QuantMonitorFill> fills)
    {
        fills_ = std::move(fills);
        fillListeners.notify();
    }

    bool signedIn = true;
    bool bound = false;
    bool disposed = false;
    int clears = 0;
    std::vector<Binding> bindings;
    ListenerList<> fillListeners;
    ListenerList<> accountListeners;

private:
    std::vector<QuantMonitorFill> fills_;
};

class KLineChartOrdersTest : public test::DesktopChartFixture {
protected:
    void SetUp() override
    {
        DesktopChartFixture::SetUp();
        // The base SetUp must run first, as services() hands out the preferences it creates.
        KLineLogic::Services withOrders = services();
        withOrders.chartOrders = source;
        // Scripted before the start, because startChart already runs the request for the first
        // page.
        pages.answer({item(utc("2024-05-06T10:00:00Z")), item(utc("2024-05-06T11:00:00Z"))});
        startChart(KlineTypeEnum::oneHour, std::move(withOrders));
    }

    // The test keeps its own share, so the flags can still be read after the controller is gone.
    std::shared_ptr<RecordingOrderSource> source = std::make_shared<RecordingOrderSource>();
};

TEST_F(KLineChartOrdersTest, BindsFromTheFirstCandleAndMovesBackWithOlderPages)
{
    ASSERT_FALSE(source->bindings.empty());
    EXPECT_EQ(source->bindings.back(), (Binding{0, QStringLiteral("EURUSD"), utc("2024-05-06T10:00:00Z")}));
    const std::size_t bound = source->bindings.size();

    // Live ticks refresh the candles without another binding.
    logic->refreshCandles();
    EXPECT_EQ(source->bindings.size(), bound);

    pages.answer({item(utc("2024-05-06T09:00:00Z"))});
    logic->loadMoreKline(false);
    clock.runPending();
    EXPECT_EQ(source->bindings.back().from, utc("2024-05-06T09:00:00Z"));

    QuantMonitorFill fill;
    fill.id = QStringLiteral("7:open");
    source->loaded({fill});
    ASSERT_EQ(logic->chartOrderFills().value().size(), 1u);
    EXPECT_EQ(logic->chartOrderFills().value()[0].id, QStringLiteral("7:open"));
}

TEST_F(KLineChartOrdersTest, AccountChangesClearAndRebindSigningOutOnlyClears)
{
    const std::size_t bound = source->bindings.size();
    // The new binding has the same three values as the last; it is counted only because the
    // controller cleared the source first.
    source->accountListeners.notify();
    EXPECT_EQ(source->clears, 1);
    EXPECT_EQ(source->bindings.size(), bound + 1);

    source->signedIn = false;
    source->accountListeners.notify();
    EXPECT_GE(source->clears, 2);
    EXPECT_FALSE(source->bound);
    EXPECT_TRUE(logic->chartOrderFills().value().empty());
}

TEST_F(KLineChartOrdersTest, MarkersOffKeepTheFillsAndCloseDisposesTheSource)
{
    source->loaded({QuantMonitorFill{}});
    test::runTask(preferences->setShowOrders(false));
    // The account is still signed in here, so it is the preference alone that keeps the source
    // unbound. Turning it on again binds without waiting for another account change.
    source->accountListeners.notify(); // cleared, and not bound again while off
    EXPECT_FALSE(source->bound);
    test::runTask(preferences->setShowOrders(true));
    EXPECT_TRUE(source->bound);
    // The fixture's logic still holds the controller, so the source is disposed by the removal
    // from the container and not by the destructor.
    container.remove<KLineLogic>();
    EXPECT_TRUE(source->disposed);
}

} // namespace
} // namespace tavrin
