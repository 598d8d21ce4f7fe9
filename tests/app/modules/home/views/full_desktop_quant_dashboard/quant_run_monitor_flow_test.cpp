#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor_fixture.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_header_bar.h"
#include "app/modules/home/widgets/quant_monitor/quant_live_market_chart.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_panel.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/utils/container/dependency_container.h"
#include "app/dataSdk/ws/web_socket_service.h"
#include "app/modules/home/widgets/quant_replay/quant_replay_console.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor.h"
#include "app/quant/presentation/live/quant_live_execution.h"
#include "app/quant/presentation/live/quant_live_journal.h"
#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_monitor_logs.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/format/financial_money.h"
#include "backend/demo/demo_trading_account.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "app/widgets/chart/financial_price_chart.h"
#include "app/widgets/chart/financial_realtime_chart.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/modules/home/workbench/strategy/validation/composition_issues.h"
#include "candlegraph/view/k_chart_widget.h"


#include <QAbstractItemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using Action = QuantMonitorHeaderModel::Action;

constexpr qint64 usdt = 100;

// "运行监控" signed in to the local back end with the bundled engine: the
// header loads the accounts, the user picks the USDT account and a model,
// and the figures, the equity curve and the run log follow.
class QuantRunMonitorFlow : public test::QuantRunMonitorFixture {
protected:
    // The account's services and socket, as the terminal signed in has
    // them: the back end's order and wallet frames reach the bus.
    void beforeInstall() override
    {
        start({.accountServices = standardAccountServices(dir.path())});
        const std::shared_ptr<WebSocketService> socket = registered<WebSocketService>();
        ASSERT_NE(socket, nullptr);
        ASSERT_TRUE(frameUntil([&] { return socket->isConnected()(); }));
    }




    // The section with the USDT account, the example model and BTCUSDT.
    void chooseAccountModelAndTicker()
    {
        ASSERT_NO_FATAL_FAILURE(openQuantDashboard({1280, 800}));
        ASSERT_NO_FATAL_FAILURE(publishStandInEngine());
        ASSERT_NE(newExampleStrategy(), nullptr);
        const QString strategy = dashboard()->state().strategy();
        ASSERT_TRUE(click(u"quant-section-运行监控"_s));
        ASSERT_TRUE(frameUntil([&] { return header() != nullptr && !header()->model().account.options.isEmpty(); }));
        ASSERT_TRUE(choose(u"account"_s, QString::number(usdt)));
        ASSERT_TRUE(frameUntil([&] { return header()->model().strategy.enabled; }));
        ASSERT_TRUE(choose(u"strategy"_s, strategy));
        ASSERT_TRUE(frameUntil([&] { return header()->model().market.enabled; }));
        ASSERT_TRUE(choose(u"market"_s, u"2"_s));
        ASSERT_TRUE(frameUntil([&] { return header()->model().ticker.enabled; }));
        ASSERT_TRUE(choose(u"ticker"_s, u"BTCUSDT"_s));
        ASSERT_TRUE(frameUntil([&] { return header()->model().actions[0].enabled; }));
    }

    QString kpiValue(int tile)
    {
        QWidget *row = named(u"quant-monitor-account-overview"_s);
        if (!row)
            return {};
        QList<FinancialAnimatedNumber *> numbers = row->findChildren<FinancialAnimatedNumber *>();
        return tile < numbers.size() ? numbers[tile]->text() : QString();
    }

    QString logText(const QString &title)
    {
        QString found;
        for (const QuantReplayLog &entry : dashboard()->runMonitor().logs().logs()) {
            if (entry.title == title && found.isEmpty())
                found = entry.message;
        }
        return found;
    }

    // The drawn model's entry fires at every close it is decided at (the
    // close above zero), with a stop 1 % and a target 2 % from the fill,
    // for its own product only, sized as a tenfold margin of 60 % of the
    // equity (one BTCUSDT contract of the demo account).
    static void enterAtEveryCloseOfItsProduct(StrategyComposition &composition)
    {
        CompositionContextConfiguration::configureMargin(composition, true, u"10"_s, u"60"_s);
        const QString rule = CompositionNodeEditing::add(composition, u"compare"_s).text();
        CompositionWireEditing::connect(composition, CompositionNodeId(u"bars"_s), CompositionPortId(u"close"_s),
                                        CompositionNodeId(rule), CompositionPortId(u"a"_s), true);
        CompositionNodeEditing::literal(composition, CompositionNodeId(rule), CompositionPortId(u"b"_s), u"0"_s);
        CompositionNodeEditing::updateNode(composition, CompositionNodeId(rule), u"operator"_s, u"greater"_s);
        CompositionWireEditing::disconnect(
            composition, CompositionWireId{CompositionNodeId(u"entry"_s), CompositionPortId(u"condition"_s)});
        CompositionWireEditing::connect(composition, CompositionNodeId(rule), CompositionPortId(u"result"_s),
                                        CompositionNodeId(u"entry"_s), CompositionPortId(u"condition"_s));
        for (const auto &[key, value] : {std::pair{"triggerMode", "each_bar"}, {"stopLossMode", "percent"},
                                         {"stopLossValue", "1"}, {"takeProfitMode", "percent"}, {"takeProfitValue", "2"}})
            CompositionNodeEditing::updateNode(composition, CompositionNodeId(u"entry"_s), QString::fromLatin1(key),
                                               QString::fromLatin1(value));
        CompositionContextConfiguration::configureProductScope(composition, u"fixed"_s);
    }

    // Moves virtual time on to the moment, half a second at a time, letting
    // each poll of the run finish before the next step.
    bool advanceRunTo(qint64 atMs)
    {
        QuantLiveExecution &execution = dashboard()->runMonitor().execution();
        while (clock.nowMs() < atMs) {
            clock.advanceBy(std::chrono::milliseconds(std::min<qint64>(500, atMs - clock.nowMs())));
            if (!test::waitUntil([&] { return !execution.inFlight(); }))
                return false;
        }
        return true;
    }
    qint64 nextMinuteMs() const { return clock.nowMs() - clock.nowMs() % 60000 + 60000; }
};

TEST_F(QuantRunMonitorFlow, TheSectionLoadsTheAccountsAndFollowsTheChosenAccountAndModel)
{
    ASSERT_NO_FATAL_FAILURE(openQuantDashboard({1280, 800}));
    ASSERT_NO_FATAL_FAILURE(publishStandInEngine());
    StrategyComposition *composition = newExampleStrategy();
    ASSERT_NE(composition, nullptr);
    const QString strategy = dashboard()->state().strategy();

    ASSERT_TRUE(click(u"quant-section-运行监控"_s));
    ASSERT_TRUE(frameUntil([&] { return header() != nullptr; }));
    // The first display loads the account list once; nothing is chosen yet.
    ASSERT_TRUE(frameUntil([&] { return !header()->model().account.options.isEmpty() && header()->model().account.enabled; }));
    EXPECT_EQ(header()->model().account.text, fullDesktopText(u"选择账号"_s));
    EXPECT_FALSE(header()->model().strategy.enabled);
    EXPECT_FALSE(header()->model().actions[0].enabled);
    EXPECT_EQ(kpiValue(0), u"—"_s);

    ASSERT_TRUE(choose(u"account"_s, QString::number(usdt)));
    ASSERT_TRUE(frameUntil([&] { return header()->model().strategy.enabled; }));
    const DemoTradingAccount &book = backend.state().trading;
    const Decimal balance = book.balance(usdt);
    const Decimal floating = book.floatingPnl(usdt);
    ASSERT_TRUE(frameUntil([&] { return kpiValue(0) == formatFinancialMoney(balance); }));
    EXPECT_EQ(kpiValue(1), formatFinancialMoney(balance + floating));
    EXPECT_EQ(kpiValue(4), formatFinancialMoney(book.marginHeld(usdt)));
    EXPECT_EQ(kpiValue(5), formatFinancialMoney(book.frozen(usdt)));
    EXPECT_EQ(kpiValue(3), formatFinancialMoney(floating, true));
    // The equity curve has its first reading.
    auto *equity = named<QLabel>(u"monitor-equity-净值"_s);
    ASSERT_NE(equity, nullptr);
    EXPECT_EQ(equity->text(), formatFinancialMoney(balance + floating));

    // The account's positions, each with its close button; a partial close
    // from the dialog.
    QuantMonitorPositions &positions = dashboard()->runMonitor().positions();
    ASSERT_TRUE(frameUntil([&] { return !positions.positions().isEmpty(); }));
    // The largest holding, so that a whole unit can be left open.
    OrderItemDTO first = positions.positions().first();
    for (const OrderItemDTO &held : positions.positions()) {
        if (held.qty->decimal() > first.qty->decimal())
            first = held;
    }
    const QString orderId = first.orderId->text();
    ASSERT_TRUE(frameUntil([&] { return positionFigures(orderId).has_value(); }));
    ASSERT_TRUE(click(u"quant-monitor-close-"_s + orderId));
    QLineEdit *quantity = waitFor<QLineEdit>(u"quant-monitor-close-quantity"_s);
    ASSERT_NE(quantity, nullptr);
    EXPECT_EQ(quantity->text(), first.qty->toString());
    // More than the holding is refused in place and nothing is sent.
    quantity->setText((first.qty->decimal() + Decimal::fromInt64(1)).toString());
    ASSERT_TRUE(click(u"quant-monitor-confirm-close"_s));
    auto *error = waitFor<QLabel>(u"quant-monitor-close-error"_s);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), fullDesktopText(u"平仓数量必须大于 0 且不能超过当前持仓"_s));
    EXPECT_FALSE(positions.closing(OrderId(orderId)));
    const Decimal part = first.qty->decimal() - Decimal::fromInt64(1);
    ASSERT_GT(part, Decimal());
    quantity->setText(part.toString());
    ASSERT_TRUE(click(u"quant-monitor-confirm-close"_s));
    auto *status = waitFor<QLabel>(u"quant-monitor-close-status"_s);
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(frameUntil([&] {
        clock.advanceBy(std::chrono::milliseconds(500));
        return status->isVisible() && status->text() == fullDesktopText(u"平仓已确认"_s);
    })) << status->text().toStdString();
    ASSERT_TRUE(click(u"quant-monitor-close-dismiss"_s));
    ASSERT_TRUE(frameUntil([&] { return !openDialog(); }));
    ASSERT_TRUE(frameUntil([&] {
        for (const OrderItemDTO &held : positions.positions()) {
            if (held.orderId && held.orderId->text() == orderId)
                return held.qty->decimal() == Decimal::fromInt64(1);
        }
        return false;
    }));

    // The example model allows any product: market and ticker are free,
    // and the start waits for a tradable ticker.
    ASSERT_TRUE(choose(u"strategy"_s, strategy));
    ASSERT_TRUE(frameUntil([&] { return header()->model().market.enabled; }));
    EXPECT_FALSE(header()->model().ticker.locked);
    EXPECT_TRUE(header()->model().strategy.text.startsWith(strategy + u"  "_s));
    EXPECT_FALSE(header()->model().actions[0].enabled);
    ASSERT_TRUE(choose(u"market"_s, u"2"_s));
    ASSERT_TRUE(frameUntil([&] { return header()->model().ticker.enabled; }));
    ASSERT_TRUE(choose(u"ticker"_s, u"BTCUSDT"_s));
    ASSERT_TRUE(frameUntil([&] { return header()->model().actions[0].enabled; }));
    EXPECT_EQ(header()->model().ticker.text, u"BTCUSDT"_s);
    // The display definition: the product's ticker and the model's period.
    EXPECT_EQ(header()->model().info, u"BTCUSDT   ·   "_s + fullDesktopText(u"周期"_s) + u" 1m   ·   "_s +
                                          fullDesktopText(u"本地运行器"_s));
    // The chart opens its own feed of the product and draws its candles.
    // The section's rebuilds replace the chart: each look is at the shown one.
    const auto chart = [&] { return dynamic_cast<QuantLiveMarketChart *>(named(u"quant-live-chart"_s)); };
    ASSERT_TRUE(frameUntil([&] { return chart() && chart()->hasFeed(); }))
        << (chart() && chart()->error() ? chart()->error()->toStdString() : "");
    EXPECT_TRUE(chart()->owner().startsWith(u"quant-monitor-chart-"_s));
    EXPECT_NE(DependencyContainer::instance().tryFind<KLineLogic>(chart()->owner()), nullptr);
    ASSERT_TRUE(frameUntil([&] { return chart() && chart()->title().contains(u"BTCUSDT · 1m  "_s); }));
    // The candles lie on the panel's ground, which the chart paints itself:
    // it is opaque, so a new price repaints nothing beneath it.
    {
        KChartWidget *view = nullptr;
        for (QWidget *each : chart()->findChildren<QWidget *>()) {
            if (auto *candles = dynamic_cast<KChartWidget *>(each); candles && candles->isVisible())
                view = candles;
        }
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->testAttribute(Qt::WA_OpaquePaintEvent));
        // An opaque view must cover every pixel: drawn over a colour of
        // its own, none of that colour is left, and its corner is the ground.
        QImage drawn(view->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::magenta);
        view->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        qsizetype uncovered = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                uncovered += drawn.pixel(x, y) == QColor(Qt::magenta).rgba() ? 1 : 0;
        EXPECT_EQ(uncovered, 0);
        EXPECT_EQ(drawn.pixelColor(1, 1).rgba(), FullDesktopPalette::panel(view).rgba());
    }
    // Frozen, the picture keeps its candles; following again shows the live ones.
    ASSERT_TRUE(click(u"quant-live-chart-follow"_s));
    ASSERT_NE(chart(), nullptr);
    EXPECT_FALSE(chart()->following());
    ASSERT_TRUE(click(u"quant-live-chart-follow"_s));
    ASSERT_NE(chart(), nullptr);
    EXPECT_TRUE(chart()->following());

    // "开始策略" starts a run: every status the executor goes through is
    // seen by the header, which shows the stop action while it runs.
    QuantLiveExecution &execution = dashboard()->runMonitor().execution();
    QStringList statuses;
    QList<Action> firstActions;
    const Subscription seeing = dashboard()->runMonitor().changes().subscribe([&] {
        statuses << header()->model().status;
        firstActions << header()->model().actions[0].action;
    });
    ASSERT_TRUE(pressStart());
    // The start calls the real engine under limits on the clock, which
    // therefore follows the wall while it waits.
    ASSERT_TRUE(test::waitUntilAtWallPace(clock, [&] { return logTitles().contains(u"启动策略"_s); }))
        << logEntries().toStdString();
    EXPECT_TRUE(statuses.contains(u"预热中"_s));
    EXPECT_TRUE(firstActions.contains(Action::stop));
    EXPECT_FALSE(header()->model().account.enabled || header()->model().market.enabled) << "selectors stay locked while a run is active";
    // Stopping keeps the positions: the run log says so.
    if (execution.running()) {
        ASSERT_TRUE(click(u"quant-monitor-action-stop"_s));
    }
    ASSERT_TRUE(frameUntil([&] {
        return logTitles().contains(u"策略已停止"_s) && header()->model().actions[0].action == Action::start;
    })) << execution.running() << execution.starting();
    EXPECT_TRUE(logTitles().size() >= 1);
}

TEST_F(QuantRunMonitorFlow, AStartedModelOpensAtTheNextCloseWithItsProtectionAndStopsLeavingThePositionOpen)
{
    ASSERT_NO_FATAL_FAILURE(openQuantDashboard({1280, 800}));
    ASSERT_NO_FATAL_FAILURE(publishStandInEngine());
    StrategyComposition *composition = newExampleStrategy();
    ASSERT_NE(composition, nullptr);
    enterAtEveryCloseOfItsProduct(*composition);
    // A three-bar average of the closes, which the chart draws from the
    // engine's values.
    const QString average = CompositionNodeEditing::add(*composition, u"sma"_s).text();
    CompositionWireEditing::connect(*composition, CompositionNodeId(u"bars"_s), CompositionPortId(u"close"_s),
                                    CompositionNodeId(average), CompositionPortId(u"price"_s), true);
    CompositionNodeEditing::updateNode(*composition, CompositionNodeId(average), u"period"_s, u"3"_s);
    ASSERT_EQ(CompositionIssues::issues(*composition), QStringList());
    const QString strategy = dashboard()->state().strategy();
    QuantRunMonitor &monitor = dashboard()->runMonitor();
    QuantLiveExecution &execution = monitor.execution();

    ASSERT_TRUE(click(u"quant-section-运行监控"_s));
    ASSERT_TRUE(frameUntil([&] { return header() != nullptr && !header()->model().account.options.isEmpty(); }));
    ASSERT_TRUE(choose(u"account"_s, QString::number(usdt)));
    ASSERT_TRUE(frameUntil([&] { return header()->model().strategy.enabled; }));
    ASSERT_TRUE(choose(u"strategy"_s, strategy));
    // The model fixes its product: both selectors show the lock and the
    // model's ticker, and the start waits for nothing more.
    ASSERT_TRUE(frameUntil([&] { return header()->model().actions[0].enabled; }));
    EXPECT_TRUE(header()->model().market.locked);
    EXPECT_FALSE(header()->model().market.enabled);
    EXPECT_TRUE(header()->model().ticker.locked);
    EXPECT_EQ(header()->model().ticker.text, u"BTCUSDT"_s);
    // The chart has its own candles before time moves on.
    ASSERT_TRUE(frameUntil([&] {
        auto *chart = dynamic_cast<QuantLiveMarketChart *>(named(u"quant-live-chart"_s));
        return chart && chart->title().contains(u"BTCUSDT · 1m  "_s);
    }));

    const DemoTradingAccount &book = backend.state().trading;
    QStringList before;
    for (const DemoOrder &held : book.positions())
        before << held.orderId;
    // The account as the run finds it: its balance and the margin of the
    // positions it holds; what the run adds is worked out below by hand.
    const Decimal balanceBefore = book.balance(usdt);
    Decimal marginBefore;
    for (const DemoOrder &held : book.positions())
        marginBefore = marginBefore + (held.coinType == usdt ? held.marginAmount : Decimal());

    // The header's state texts, each once, in the order they are shown.
    QStringList shownStatuses;
    const Subscription seeing = monitor.changes().subscribe([&] {
        const QString status = header() ? header()->model().status : QString();
        if (!status.isEmpty() && (shownStatuses.isEmpty() || shownStatuses.last() != status))
            shownStatuses << status;
    });

    // Started two seconds after a close, the run warms up on the closed
    // bars and waits for the next one.
    ASSERT_TRUE(advanceRunTo(nextMinuteMs() + 2000));
    ASSERT_TRUE(pressStart());
    ASSERT_TRUE(frameUntil([&] { return execution.running() && !execution.starting(); }))
        << logText(u"策略启动失败"_s).toStdString();
    ASSERT_TRUE(frameUntil([&] { return header()->model().status == u"运行中"_s; }));
    const qsizetype warming = shownStatuses.indexOf(u"预热中"_s);
    EXPECT_GE(warming, 0) << shownStatuses.join(u", "_s).toStdString();
    EXPECT_GT(shownStatuses.indexOf(u"运行中"_s), warming) << shownStatuses.join(u", "_s).toStdString();
    EXPECT_EQ(header()->model().actions[0].action, Action::stop);
    EXPECT_TRUE(logTitles().contains(u"策略已启动"_s));

    // At the next close the entry goes to the back end as a market order,
    // confirmed from the account, its stop and target set from the fill.
    ASSERT_TRUE(advanceRunTo(nextMinuteMs() + 1000));
    ASSERT_TRUE(frameUntil([&] { return logTitles().contains(u"服务端止损止盈已核验"_s) || !execution.running(); }));
    ASSERT_TRUE(execution.running()) << logText(u"策略执行停止"_s).toStdString();
    const QStringList titles = logTitles();
    for (const QString &step : {u"策略提交开仓"_s, u"开仓请求已接受"_s, u"策略开仓已确认"_s, u"服务端止损止盈已核验"_s})
        EXPECT_TRUE(titles.contains(step)) << step.toStdString();
    std::optional<DemoOrder> opened;
    for (const DemoOrder &held : book.positions()) {
        if (!before.contains(held.orderId))
            opened = held;
    }
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->ticker, u"BTCUSDT"_s);
    EXPECT_EQ(opened->orderSide, 1);
    ASSERT_TRUE(opened->stopLoss && opened->takeProfit);
    EXPECT_LT(*opened->stopLoss, opened->price);
    EXPECT_GT(*opened->takeProfit, opened->price);
    EXPECT_EQ(logText(u"服务端止损止盈已核验"_s), u"BTCUSDT · "_s + opened->orderId + u" · 止损 "_s +
                                                    opened->stopLoss->toString() + u" · 止盈 "_s +
                                                    opened->takeProfit->toString());
    EXPECT_EQ(execution.confirmedCount(), 1);
    // One contract at tenfold margin: 60 % of the equity buys one.
    EXPECT_EQ(opened->qty, Decimal::fromInt64(1));
    EXPECT_EQ(opened->marginRate, 10);
    // "信号与执行" shows the confirmed opening.
    const QString lastOrder = u"开仓已确认 · "_s + opened->orderId + u" · 1"_s;
    ASSERT_TRUE(frameUntil([&] {
        QWidget *panel = named(u"quant-monitor-signals"_s);
        for (ElidedTextLabel *label : panel ? panel->findChildren<ElidedTextLabel *>() : QList<ElidedTextLabel *>()) {
            if (label->isVisible() && label->text() == lastOrder)
                return true;
        }
        return false;
    })) << execution.lastOrder().toStdString();

    // The positions panel shows the new position with its floating profit
    // and return at the quote, the KPIs follow the account and the chart
    // marks the fill. Every figure is worked out here from the fill, the
    // positions and the quotes: a buy is valued at the bid, a sell at the
    // ask; the opening fee is 0.05 % of the value; the margin a tenth of it.
    const Decimal fee = opened->price * opened->qty * Decimal::parse(u"0.0005");
    const Decimal openedMargin = opened->price * opened->qty * Decimal::parse(u"0.1");
    const auto quoteFor = [&](const DemoOrder &held) {
        const DemoInstrument *instrument = backend.state().market.find(held.ticker);
        return held.isBuy() ? instrument->bid : instrument->ask;
    };
    const auto floatingOf = [&](const DemoOrder &held) {
        const Decimal quote = quoteFor(held);
        return (held.isBuy() ? quote - held.price : held.price - quote) * held.qty;
    };
    struct Expected {
        QStringList kpis, row;
    };
    const auto expected = [&] {
        Decimal floating;
        for (const DemoOrder &held : book.positions())
            floating = floating + (held.coinType == usdt ? floatingOf(held) : Decimal());
        const Decimal balance = balanceBefore - fee;
        const Decimal own = floatingOf(*opened);
        const Decimal ratio = (own * Decimal::fromInt64(100)).divide(opened->price * opened->qty, 12);
        return Expected{{formatFinancialMoney(balance), formatFinancialMoney(balance + floating), formatFinancialMoney(floating, true),
                         formatFinancialMoney(marginBefore + openedMargin)},
                        {(own.sign() > 0 ? u"+"_s : QString()) + decimalFixedText(own, 2) + u" USDT"_s,
                         (ratio.sign() > 0 ? u"+"_s : QString()) + decimalFixedText(ratio, 2) + u"%"_s}};
    };
    const auto shown = [&] {
        Expected seen{{kpiValue(0), kpiValue(1), kpiValue(3), kpiValue(4)}, {}};
        seen.row = positionFigures(opened->orderId).value_or(QStringList());
        return seen;
    };
    ASSERT_TRUE(frameUntil([&] { return shown().kpis == expected().kpis && shown().row == expected().row; }))
        << shown().kpis.join(u" | "_s).toStdString() << " against " << expected().kpis.join(u" | "_s).toStdString() << "; "
        << shown().row.join(u" | "_s).toStdString() << " against " << expected().row.join(u" | "_s).toStdString();
    // This back end sends no ticks, so the chart has no candle of the bar the
    // fill came in until that bar has closed: the marker shows from then.
    ASSERT_TRUE(advanceRunTo(nextMinuteMs() + 1000));
    ASSERT_TRUE(frameUntil([&] {
        // The section's rebuilds replace the chart: the shown one counts.
        auto *chart = named(u"quant-live-chart"_s);
        // (The chart widget has no meta-object of its own.)
        const QList<QWidget *> parts = chart ? chart->findChildren<QWidget *>() : QList<QWidget *>();
        for (QWidget *part : parts) {
            auto *drawn = dynamic_cast<FinancialPriceChart *>(part);
            for (const ChartTradeMarker &marker : drawn ? drawn->fields().tradeMarkers : std::vector<ChartTradeMarker>()) {
                if (marker.id.contains(opened->orderId) && marker.isBuy)
                    return true;
            }
        }
        return false;
    }));
    // The model's averages are drawn on the candles the engine worked them
    // out from: each one the mean of that many closes up to its candle.
    {
        const FinancialPriceChart *drawn = nullptr;
        if (QWidget *chart = named(u"quant-live-chart"_s))
            for (QWidget *part : chart->findChildren<QWidget *>())
                if (auto *price = dynamic_cast<FinancialPriceChart *>(part))
                    drawn = price;
        ASSERT_NE(drawn, nullptr);
        const KLineList &candles = *drawn->fields().candles;
        const std::vector<int> &periods = drawn->fields().maDayList;
        ASSERT_FALSE(periods.empty());
        int checked = 0;
        for (std::size_t at = 0; at < candles.size(); ++at) {
            const KLineEntity &candle = *candles[at];
            if (!candle.maValues || candle.maValues->size() != periods.size())
                continue;
            for (std::size_t k = 0; k < periods.size(); ++k) {
                const std::size_t period = std::size_t(periods[k]);
                const double value = (*candle.maValues)[k];
                if (value == 0.0 || at + 1 < period)
                    continue;
                double sum = 0;
                for (std::size_t i = at + 1 - period; i <= at; ++i)
                    sum += candles[i]->close;
                EXPECT_NEAR(value, sum / double(period), 1e-6 * std::abs(value)) << "the " << period << "-bar average at " << at;
                ++checked;
            }
        }
        EXPECT_GT(checked, 0) << "no average of the model is drawn";
    }

    // Stopping ends the run and keeps the position.
    ASSERT_TRUE(click(u"quant-monitor-action-stop"_s));
    ASSERT_TRUE(frameUntil([&] {
        return logTitles().contains(u"策略已停止"_s) && header()->model().actions[0].action == Action::start;
    }));
    EXPECT_EQ(logText(u"策略已停止"_s), u"已停止新信号和新下单；现有持仓保留"_s);
    EXPECT_FALSE(execution.running());
    bool kept = false;
    for (const DemoOrder &held : book.positions())
        kept = kept || held.orderId == opened->orderId;
    EXPECT_TRUE(kept);
}

TEST_F(QuantRunMonitorFlow, APendingEntryRefusesTheStartUntilTheCheckSettlesItFromTheAccount)
{
    ASSERT_NO_FATAL_FAILURE(chooseAccountModelAndTicker());
    QuantRunMonitor &monitor = dashboard()->runMonitor();
    QuantMonitorAccounts &accounts = monitor.accounts();
    QuantMonitorPositions &positions = monitor.positions();
    // The journal holds an accepted entry whose fill is the account's
    // BTCUSDT position; the run that sent it is gone.
    OrderItemDTO held;
    for (const OrderItemDTO &each : positions.positions()) {
        if (each.ticker == u"BTCUSDT"_s)
            held = each;
    }
    ASSERT_TRUE(held.orderId.has_value());
    JsonObject intent;
    // The journal is a file: its texts are outside texts, shown as typed.
    const QString project = u"<b>p-earlier</b> &amp; co"_s;
    intent.append(u"project"_s, project);
    intent.append(u"market"_s, qint64(2));
    intent.append(u"ticker"_s, u"BTCUSDT"_s);
    intent.append(u"model"_s, QString(64, u'a'));
    intent.append(u"node"_s, u"entry1"_s);
    intent.append(u"id"_s, u"live-entry-1"_s);
    intent.append(u"kind"_s, u"entry"_s);
    intent.append(u"side"_s, held.orderSide->wire());
    intent.append(u"quantity"_s, held.qty->toString());
    intent.append(u"sentAt"_s, *held.gmtOpen);
    intent.append(u"before"_s, JsonArray{});
    intent.append(u"orderId"_s, JsonValue(nullptr));
    intent.append(u"state"_s, u"accepted"_s);
    QuantLiveJournalStore::Mutation pend = [intent](QuantLiveJournal &journal) {
        journal.pending = QuantLivePendingIntent::read(intent);
    };
    test::runTask(positions.journalStore().update(*accounts.walletNumber(), *accounts.coin(), pend));

    // The start is refused by it and the header offers the check.
    ASSERT_TRUE(pressStart());
    ASSERT_TRUE(frameUntil([&] { return monitor.pendingIntent().has_value(); })) << logTitles().join(u", "_s).toStdString();
    ASSERT_TRUE(click(u"quant-monitor-action-resolve-pending"_s));
    ASSERT_TRUE(frameUntil([&] { return openDialog() != nullptr; }));
    // The dialog lists the intent, then the account's positions of its
    // product; every text is plain.
    {
        QStringList texts;
        for (QWidget *part : openDialog()->findChildren<QWidget *>()) {
            if (auto *label = qobject_cast<QLabel *>(part)) {
                texts << label->text();
                EXPECT_TRUE(label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()))
                    << label->text().toStdString();
            } else if (auto *cell = dynamic_cast<ElidedTextLabel *>(part)) {
                texts << cell->text();
            }
        }
        const QString side = fullDesktopText(held.orderSide->wire() == 1 ? u"多"_s : u"空"_s);
        const QList<std::pair<QString, QString>> facts{{u"请求"_s, u"live-entry-1"_s},
                                                      {u"类型"_s, fullDesktopText(u"开仓"_s)},
                                                      {u"合约"_s, u"BTCUSDT"_s},
                                                      {u"方向"_s, side},
                                                      {u"数量"_s, held.qty->toString()},
                                                      {u"模型"_s, project}};
        for (const auto &[title, value] : facts) {
            const qsizetype at = texts.indexOf(fullDesktopText(title));
            ASSERT_GE(at, 0) << title.toStdString();
            ASSERT_LT(at + 1, texts.size());
            EXPECT_EQ(texts[at + 1], value) << title.toStdString();
        }
        // The held position as a row: its price and quantity after its side.
        const qsizetype row = texts.lastIndexOf(u"BTCUSDT"_s);
        ASSERT_GT(row, texts.indexOf(fullDesktopText(u"账户中该产品的持仓"_s)));
        ASSERT_LT(row + 3, texts.size());
        EXPECT_EQ(texts.mid(row, 4), QStringList({u"BTCUSDT"_s, side, held.price->toString(), held.qty->toString()}));
    }
    ASSERT_TRUE(click(u"quant-monitor-pending-confirm"_s));
    // Settled from the account: the position was the entry's fill.
    ASSERT_TRUE(frameUntil([&] { return !monitor.pendingIntent().has_value(); }));
    EXPECT_TRUE(logTitles().contains(u"核对待确认订单"_s));
    const QuantLiveJournal journal = test::runTask(positions.journalStore().load(*accounts.walletNumber(), *accounts.coin()));
    EXPECT_FALSE(journal.pending.has_value());
    EXPECT_NE(journal.owned.find(*held.orderId), nullptr);
    for (const QuantMonitorHeaderModel::ActionButton &button : header()->model().actions)
        EXPECT_NE(button.action, Action::resolvePending);

    // Nothing is pending any more: the next start takes the account over.
    QuantLiveExecution &execution = monitor.execution();
    ASSERT_TRUE(pressStart());
    ASSERT_TRUE(frameUntil([&] { return execution.running() && !execution.starting(); }))
        << logTitles().join(u", "_s).toStdString();
    EXPECT_FALSE(monitor.pendingIntent().has_value());
    EXPECT_EQ(header()->model().actions[0].action, Action::stop);
    ASSERT_TRUE(click(u"quant-monitor-action-stop"_s));
    ASSERT_TRUE(frameUntil([&] { return !execution.running() && logTitles().contains(u"策略已停止"_s); }));
}

// The real-time line draws no frames while the section is away (a week
// away would be half a million frames drawn for nobody), and goes on with
// its frames once it shows again.
TEST_F(QuantRunMonitorFlow, AHiddenRealTimeLineDrawsNoFramesAndGoesOnWhenShownAgain)
{
    ASSERT_NO_FATAL_FAILURE(chooseAccountModelAndTicker());
    dashboard()->runMonitor().setChartTimeframe(u"rt"_s);
    const auto line = [&]() -> FinancialRealtimeChart * {
        for (auto *chart : window->findChildren<QuantLiveMarketChart *>())
            if (auto *found = chart->findChild<FinancialRealtimeChart *>())
                return found;
        return nullptr;
    };
    ASSERT_TRUE(frameUntil([&] { return line() && line()->isTicking(); }));
    QPointer<FinancialRealtimeChart> shown = line();

    window->hide();
    const int framesWhenHidden = shown->frames();
    for (int frame = 0; frame < 30; ++frame)
        clock.advanceBy(std::chrono::seconds(1));
    QCoreApplication::processEvents();
    ASSERT_FALSE(shown.isNull());
    EXPECT_FALSE(shown->isTicking());
    EXPECT_LE(shown->frames(), framesWhenHidden + 1) << "frames drawn while hidden";

    window->show();
    EXPECT_TRUE(frameUntil([&] { return line() && line()->isTicking() && line()->frames() > framesWhenHidden + 1; }));
}

} // namespace
} // namespace tavrin
