/*
 * Checks how the run monitor's header bar lays itself out and when it rebuilds. The bar pulls its
 * data through the read callback and reports presses through the action callback, so each test
 * changes a local inputs object, calls refresh() or resizes, and looks at the named buttons.
 * Layout and the deletion of replaced buttons go through the event loop, which is why events are
 * processed before the checks.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_header_bar.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using Action = QuantMonitorHeaderModel::Action;

TEST(QuantMonitorHeaderBar, IconOnlyActionsWithTooltipsBelow800AndLabelledFrom800)
{
    // Captured by reference in the read callback: a later change here reaches the bar at its next
    // read, with no setter in between.
    QuantMonitorHeaderInputs inputs;
    inputs.status = u"已停止"_s;
    QList<Action> pressed;
    QuantMonitorHeaderBar bar({.read = [&] { return inputs; }, .chosen = {}, .accountMenuOpening = {},
                               .action = [&](Action action) { pressed << action; }});
    bar.show();
    // Both sides of the limit, 799 compact and 800 labelled, and then back to 799, so that the
    // change is seen to work in both directions.
    for (const auto &[width, compact] : {std::pair{799, true}, std::pair{800, false}, std::pair{799, true}}) {
        bar.resize(width, 55);
        QCoreApplication::processEvents();
        // The replaced buttons go at their deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(bar.model().compact, compact) << width;
        // Looked up anew in each round: a change of mode replaces the buttons, and a pointer kept
        // from the round before could dangle.
        auto *primary = bar.findChild<QToolButton *>(u"quant-monitor-primary-action"_s);
        ASSERT_NE(primary, nullptr);
        EXPECT_EQ(primary->toolButtonStyle(), compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon) << width;
        EXPECT_EQ(primary->toolTip(), fullDesktopText(u"开始策略"_s));
        // An icon alone keeps a square of at least 36 by 36; with its label the button sets no
        // minimum of its own.
        EXPECT_EQ(primary->minimumSize(), compact ? QSize(36, 36) : QSize(0, 0)) << width;
        // With nothing but a status in the inputs there is no strategy to start, so the primary
        // action is disabled at both widths.
        EXPECT_FALSE(primary->isEnabled());
    }
    // The changes of mode have not altered the height given by resize().
    EXPECT_EQ(bar.height(), 55);

    // With room, a selector shows its whole text.
    inputs.selectedMarket = u"Crypto"_s;
    inputs.detailTicker = u"BTCUSDT"_s;
    bar.resize(1600, 55);
    // The inputs are plain data and notify nobody, so the new market and ticker need this refresh
    // to be read.
    bar.refresh();
    QCoreApplication::processEvents();
    auto *market = bar.findChild<QToolButton *>(u"quant-monitor-market-trigger"_s);
    auto *ticker = bar.findChild<QToolButton *>(u"quant-monitor-ticker-trigger"_s);
    EXPECT_TRUE(market->text().startsWith(fullDesktopText(u"Crypto"_s))) << market->text().toStdString() << market->width();
    EXPECT_TRUE(ticker->text().startsWith(u"BTCUSDT"_s)) << ticker->text().toStdString() << ticker->width();

    // The enabled actions hand their press back.
    auto *backtest = bar.findChild<QToolButton *>(u"quant-monitor-action-backtest"_s);
    ASSERT_NE(backtest, nullptr);
    // click() does nothing on a disabled button, so the recorded press also shows that the
    // backtest is enabled while the primary action is not. The list holds this one press, so the
    // resizes before reported none.
    backtest->click();
    EXPECT_EQ(pressed, QList<Action>{Action::backtest});
}

// Short of room for every selector at its width, the short ones (the
// account, the market, the ticker) stay whole and the model's long name
// gives way: with the extra action of a pending entry, at the width the
// section gives the header in a 1280 window, and a little wider.
TEST(QuantMonitorHeaderBar, ShortOfRoomTheModelsNameGivesWayAndTheShortSelectorsStayWhole)
{
    // Every selector gets a text, so that all of them compete for the width.
    QuantMonitorHeaderInputs inputs;
    inputs.status = u"已停止"_s;
    inputs.accountReady = true;
    inputs.accounts = {{u"USDT"_s, 100}};
    inputs.selectedAccount = u"USDT"_s;
    inputs.modelSelected = true;
    inputs.strategies = {{u"RSI Mean Reversion"_s, u"v1.0"_s}};
    inputs.strategyName = u"RSI Mean Reversion"_s;
    inputs.strategyVersion = u"v1.0"_s;
    inputs.productLocked = false;
    inputs.markets = {{2, u"Crypto"_s}};
    inputs.selectedMarket = u"Crypto"_s;
    inputs.selectedMarketType = 2;
    inputs.tickers = {{u"BTCUSDT"_s, u"BTCUSDT"_s}};
    inputs.detailTicker = u"BTCUSDT"_s;
    // Adds the extra action that makes the room short.
    inputs.pendingIntent = true;
    QuantMonitorHeaderBar bar({.read = [&] { return inputs; }, .chosen = {}, .accountMenuOpening = {}, .action = {}});
    bar.show();
    for (const int width : {1060, 1120}) {
        bar.resize(width, 55);
        bar.refresh();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A second pass, after the replaced buttons are gone, lets the layout settle on the widths
        // that are measured below.
        QCoreApplication::processEvents();
        for (const char *key : {"account", "market", "ticker"}) {
            auto *selector = bar.findChild<QToolButton *>(u"quant-monitor-"_s + QString::fromLatin1(key) + u"-trigger"_s);
            ASSERT_NE(selector, nullptr);
            // A shortened text carries the ellipsis, so its absence means the selector shows its
            // text whole.
            EXPECT_FALSE(selector->text().contains(u'…')) << key << " reads " << selector->text().toStdString() << " at "
                                                          << width;
        }
        auto *strategy = bar.findChild<QToolButton *>(u"quant-monitor-strategy-trigger"_s);
        // The model's name may be cut, but its selector keeps at least 64 pixels and does not
        // vanish.
        EXPECT_GE(strategy->width(), 64) << width;
    }
}

// Counts the calls of read to tell how often the bar builds: asking while hidden costs nothing,
// and showing costs one build.
TEST(QuantMonitorHeaderBar, BuildsOnceWhenItFirstShowsAtTheWidthItShowsAt)
{
    QuantMonitorHeaderInputs inputs;
    inputs.status = u"已停止"_s;
    int reads = 0;
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    auto *bar = new QuantMonitorHeaderBar({.read = [&] {
                                               ++reads;
                                               return inputs;
                                           },
                                           .chosen = {}, .accountMenuOpening = {}, .action = {}},
                                          &host);
    column->addWidget(bar);
    // Asked while hidden, it waits for its show.
    bar->refresh();
    EXPECT_EQ(reads, 0);
    // Sized before it is shown, so the first build already finds a width above the 800 limit.
    host.resize(1200, 80);
    host.show();
    // Two passes, so that work posted during the first one has run as well before the reads are
    // counted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The refresh asked for while hidden, the resize and the show together come to a single read.
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(bar->model().compact);
    auto *primary = bar->findChild<QToolButton *>(u"quant-monitor-primary-action"_s);
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // Shown, a refresh builds at once.
    bar->refresh();
    EXPECT_EQ(reads, 2);
}

// The header refreshes with every change of the account, many times a
// second: a refresh that leaves its texts as they are lays nothing out and
// tells no control of a new tooltip; a new text still lays it out.
TEST(QuantMonitorHeaderBar, ARefreshThatChangesNoTextLaysNothingOut)
{
    QuantMonitorHeaderInputs inputs;
    inputs.status = u"已停止"_s;
    inputs.accounts = {{u"USDT"_s, 100}};
    inputs.selectedAccount = u"100"_s;
    inputs.accountReady = true;
    inputs.available = u"7793.98"_s;
    inputs.selectedMarket = u"Crypto"_s;
    inputs.detailTicker = u"BTCUSDT"_s;
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    auto *bar = new QuantMonitorHeaderBar({.read = [&] { return inputs; }, .chosen = {}, .accountMenuOpening = {}, .action = {}},
                                          &host);
    column->addWidget(bar);
    host.resize(1400, 80);
    host.show();
    QCoreApplication::processEvents();
    // Its first refresh while shown builds its actions.
    bar->refresh();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Counts layout requests and tooltip changes as they are delivered. It returns false, so each
    // event still reaches its widget and the bar behaves as it would unwatched.
    struct Counts : QObject {
        int layouts = 0;
        int tips = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            layouts += event->type() == QEvent::LayoutRequest;
            tips += event->type() == QEvent::ToolTipChange;
            return false;
        }
    } counts;
    // Collected after the first builds and deletions are over, so the filter sits on the buttons
    // that stay. The bar itself is added because findChildren() leaves it out.
    const QList<QWidget *> watched = bar->findChildren<QWidget *>() << bar;
    for (QWidget *widget : watched)
        widget->installEventFilter(&counts);
    struct Case {
        const char *name;
        std::function<void()> change;
        bool laysOut;
    };
    // The unchanged refresh runs twice, so a bar that settled only after one more refresh would
    // show up. The changed ticker proves that the counters do see a layout when there is one.
    const Case cases[] = {
        {"nothing it shows moves", [] {}, false},
        {"the same again", [] {}, false},
        {"another ticker", [&] { inputs.detailTicker = u"ETHUSDT"_s; }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set back for each case, so events from an earlier one are not counted again.
        counts.layouts = counts.tips = 0;
        c.change();
        bar->refresh();
        // Layout requests are posted, not sent at once; without this pass the count would be zero
        // whatever the refresh did.
        QCoreApplication::processEvents();
        EXPECT_EQ(counts.layouts > 0, c.laysOut);
        // Tooltips are checked just for the unchanged cases, as a new text may bring a new tooltip
        // with it.
        if (!c.laysOut) {
            EXPECT_EQ(counts.tips, 0);
        }
    }
    EXPECT_TRUE(bar->findChild<QToolButton *>(u"quant-monitor-ticker-trigger"_s)->text().startsWith(u"ETHUSDT"_s));
}

} // namespace
} // namespace tavrin
