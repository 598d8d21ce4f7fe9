/*
 * Runs the desktop's top bar in a themed window and checks what it shows and what it reports. The
 * bar is given all its inputs as options: observables feed the brand, connection and notice count,
 * and plain functions replace the ping program, the account data and the image loader. Changing an
 * observable or sending a quote must show up in the labels, while clicks only come out as signals
 * or callbacks. The tests also cover how the bar gives up space when it gets narrow. Time is
 * virtual, except for the latency test, which waits for a real process.
 */
#include "app/modules/home/views/full_desktop_top_navigation.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/bars/sideways_tab_strip.h"
#include "app/modules/home/widgets/bars/top_bar_brand_block.h"
#include "app/modules/home/widgets/bars/top_bar_connection_chip.h"
#include "app/modules/home/widgets/bars/top_bar_icon_button.h"
#include "app/modules/home/widgets/bars/top_navigation_actions.h"
#include "app/modules/home/widgets/bars/top_navigation_tab.h"
#include "app/modules/home/widgets/workspace/dock_menu_button.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/reactive/observable.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/theme_scope.h"
#include "app/widgets/theme/theme_style_sheet.h"
#include "support/test_support.h"
#include "theme/app_theme_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::waitUntil;

// Follows one observable as a feed of the bar.
template <typename T>
TopBarFeed<T> feedOf(Observable<T> &source)
{
    // A feed is a reader and a subscriber. The reader takes the value at the time of the call and
    // keeps no copy, so the bar sees the current one whenever it asks.
    return {[&source] { return source(); },
            [&source](std::function<void()> changed) {
                // The subscriptions are handed to the caller, which decides how long it goes on
                // listening. The callback gets no value; it only says that the reader is worth
                // calling again.
                std::vector<Subscription> watches;
                watches.push_back(source.subscribe([changed](const T &) { changed(); }));
                return watches;
            }};
}

// The observables and plain fields are the bar's outside world: a test changes them and then reads
// the bar, or reads what the bar's callbacks wrote into them.
class FullDesktopTopNavigationTest : public ::testing::Test {
protected:
    FullDesktopTopNavigationTest()
    {
        // The theme is set on the window, so the bar finds it through its parent as soon as it is
        // built.
        ThemeScope::setTheme(&window, buildAppTheme(Brightness::dark));
        // The application's button rules, which the bar's own buttons must not take.
        window.setStyleSheet(themeStyleSheet(*buildAppTheme(Brightness::dark)));
    }
    // The container is shared by the whole process. Actions registered by one test are removed
    // here, or a later one that expects none would find them.
    ~FullDesktopTopNavigationTest() override { DependencyContainer::instance().remove<TopNavigationActions>(); }

    FullDesktopTopNavigation::Options options(bool withSocket = true)
    {
        FullDesktopTopNavigation::Options options;
        options.state.apiOrigin = [] { return QStringLiteral("https://api.example.com"); };
        options.state.bus = &bus;
        // In place of a real ping, echo prints the prepared reply line, so the parser sees true
        // process output without a network. Each start is counted.
        options.state.startProcess = [this](const QString &, const QStringList &) {
            ++pings;
            return IcmpLatencyProbe::startProgram(QStringLiteral("/bin/echo"), {reply});
        };
        options.brand = feedOf(brand);
        // Leaving this feed unset is how a bar is told that there is no realtime connection to
        // show.
        if (withSocket)
            options.connected = feedOf(connected);
        options.notificationCount = feedOf(count);
        // The inputs are read through a function, so the selector sees the coin as it is at that
        // moment.
        options.account.inputs = {[this] {
                                      return DesktopAccountSelectorModel::Inputs{
                                          .supportUsd = true,
                                          .supportUsdt = true,
                                          .current = coin,
                                          .accountNumber = QStringLiteral("********042"),
                                          .nickname = [](CoinType c) {
                                              return c == CoinType::usd ? QStringLiteral("USD") : QStringLiteral("USDT");
                                          }};
                                  },
                                  {}};
        // The choice is only recorded. The current coin stays as it was, since the owner of the
        // account decides about the switch.
        options.account.changeCoin = [this](CoinType chosen) { changes.push_back(chosen); };
        // An empty image stands for a logo that could not be loaded.
        options.loadImage = [](QUrl) -> QCoro::Task<QImage> { co_return QImage(); };
        return options;
    }

    FullDesktopTopNavigation *make(FullDesktopTopNavigation::Options given)
    {
        // The window becomes the parent and so owns the bar; tests never delete it.
        auto *bar = new FullDesktopTopNavigation(std::move(given), &window);
        bar->setDestinations({{QStringLiteral("trade"), QStringLiteral("Trade")},
                              {QStringLiteral("market"), QStringLiteral("Market")},
                              {QStringLiteral("news"), QStringLiteral("A destination label far too long for a tab")}},
                             QStringLiteral("trade"), false);
        // Window and bar are sized separately because no layout ties them together.
        window.resize(1600, 60);
        bar->resize(1600, FullDesktopTopNavigation::barHeight);
        window.show();
        return bar;
    }

    VirtualClock clock;
    Clock::Override clockOverride{clock};
    QWidget window;
    EventBus bus;
    QString reply = QStringLiteral("64 bytes from h: icmp_seq=1 ttl=64 time=120.4 ms");
    int pings = 0;
    Observable<TopBarBrand> brand{TopBarBrand{QStringLiteral("Tavrin Prime"), QString()}};
    Observable<bool> connected{false};
    Observable<qint64> count{0};
    CoinType coin = CoinType::usdt;
    std::vector<CoinType> changes;
};

TEST_F(FullDesktopTopNavigationTest, TabsSelectTheActiveDestinationStayWithinTheirWidthsAndReportClicks)
{
    FullDesktopTopNavigation *bar = make(options());
    ASSERT_EQ(bar->tabs().size(), 3);
    EXPECT_TRUE(bar->tabs()[0]->isChecked());
    EXPECT_FALSE(bar->tabs()[1]->isChecked());
    // The limits hold for the short labels as well as for the one far too long, which has to be
    // cut instead of widening its tab.
    for (QPushButton *tab : bar->tabs()) {
        EXPECT_GE(tab->width(), TopNavigationTab::minimumTabWidth);
        EXPECT_LE(tab->width(), TopNavigationTab::maximumTabWidth);
        EXPECT_EQ(tab->height(), 50);
        // The selected tab's bar runs along the bar's bottom edge, unclipped.
        EXPECT_EQ(tab->mapTo(bar, QPoint(0, tab->height())).y(), FullDesktopTopNavigation::barHeight);
        // The visible region is what parents leave unclipped. A strip lower than its tabs would
        // hide the bottom line even though the tab's own height is right.
        EXPECT_EQ(tab->visibleRegion().boundingRect().height(), 50);
    }
    const QImage shot = bar->grab().toImage();
    // The point lies 2 px above the tab's lower edge, inside the coloured line and left of the
    // label. The picture is in device pixels, so on a display with ratio 2 the offset (4, 48) has
    // to be read at (8, 96).
    const QPoint selectedBottom = bar->tabs()[0]->mapTo(bar, QPoint(4, 48)) * shot.devicePixelRatio();
    EXPECT_EQ(QColor(shot.pixel(selectedBottom)).rgba(), TopNavigationTab::barColor);
    EXPECT_EQ(static_cast<TopNavigationTab *>(bar->tabs()[0])->shownLabel(), QStringLiteral("Trade"));
    const auto *longTab = static_cast<TopNavigationTab *>(bar->tabs()[2]);
    // U+2026 is the ellipsis that ends a shortened label.
    EXPECT_TRUE(longTab->shownLabel().endsWith(QChar(0x2026)));

    QSignalSpy selected(bar, &FullDesktopTopNavigation::destinationSelected);
    bar->tabs()[1]->click();
    ASSERT_EQ(selected.size(), 1);
    // The signal carries the destination's id, not its label.
    EXPECT_EQ(selected[0][0].toString(), QStringLiteral("market"));
    // The bar shows what the home decides, not the click.
    EXPECT_FALSE(bar->tabs()[1]->isChecked());
    EXPECT_TRUE(bar->tabs()[0]->isChecked());
}

TEST_F(FullDesktopTopNavigationTest, TheAccountSelectorShowsOnTradeAndAssetsOnlyAndSwitchesTheCurrency)
{
    FullDesktopTopNavigation *bar = make(options());
    ASSERT_NE(bar->accountSelector(), nullptr);
    const QList<FullDesktopDestination> destinations{{QStringLiteral("trade"), QStringLiteral("Trade")}};
    // The selector depends on the active id alone: "assets" shows it although the list holds only
    // "trade".
    for (const auto &[id, shown] : {std::pair{"trade", true}, {"market", false}, {"assets", true}, {"news", false}}) {
        bar->setDestinations(destinations, QString::fromLatin1(id), false);
        EXPECT_EQ(bar->accountSelector()->isVisibleTo(bar), shown) << id;
    }
    DesktopAccountSelector *selector = bar->accountSelector();
    EXPECT_EQ(selector->text(), QStringLiteral("USDT ") + fullDesktopText(QStringLiteral("账户")));
    // The menu is never opened here, so its entries are built by hand. They are USD, USDT and the
    // masked account number, which is for reading only and cannot be chosen.
    selector->rebuildMenu();
    const QList<QAction *> items = selector->menu()->actions();
    ASSERT_EQ(items.size(), 3);
    // USDT is checked because it is the current coin of the inputs.
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[2]->isEnabled());
    EXPECT_TRUE(items[2]->text().endsWith(QStringLiteral("********042")));
    items[0]->trigger();
    // One trigger gives exactly one change, with the chosen coin.
    EXPECT_EQ(changes, std::vector<CoinType>{CoinType::usd});
}

TEST_F(FullDesktopTopNavigationTest, TheChipFollowsTheConnectionAndShowsTheMeasuredLatency)
{
    FullDesktopTopNavigation *bar = make(options());
    TopBarConnectionChip *chip = bar->connectionChip();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->statusLabel()->text(), fullDesktopText(QStringLiteral("交易未连接")));
    // The tooltip names the host only, taken from the API origin without its scheme.
    EXPECT_EQ(chip->latencyLabel()->toolTip(), QStringLiteral("ICMP · api.example.com"));
    // The assignment notifies at once, so the label can be read on the next line without running
    // events.
    connected = true;
    EXPECT_EQ(chip->statusLabel()->text(), fullDesktopText(QStringLiteral("交易已连接")));
    EXPECT_TRUE(chip->statusLabel()->styleSheet().contains(QStringLiteral("#ff00d890")));

    // The reply comes from a real process, which the virtual clock cannot hurry, so this waits for
    // the event loop to deliver it.
    ASSERT_TRUE(waitUntil([&] { return bar->state().latency()().measured; }));
    // The reply says 120.4 ms and the label shows whole milliseconds.
    EXPECT_EQ(chip->latencyLabel()->text(), QStringLiteral("120 ms"));
    EXPECT_TRUE(chip->latencyLabel()->styleSheet().contains(QStringLiteral("#ff00a96b")));
    // One measurement takes one process; the virtual clock stands still here, so no later one can
    // be due.
    EXPECT_EQ(pings, 1);
}

TEST_F(FullDesktopTopNavigationTest, WithoutARealtimeServiceThereIsNoChip)
{
    FullDesktopTopNavigation *bar = make(options(false));
    EXPECT_EQ(bar->connectionChip(), nullptr);
}

TEST_F(FullDesktopTopNavigationTest, TheBellCarriesADotWhileNoticesAreUnreadAndLightsWhileOpen)
{
    FullDesktopTopNavigation *bar = make(options());
    auto *bell = static_cast<TopBarIconButton *>(bar->notificationsButton());
    EXPECT_FALSE(bell->hasDot());
    // The dot follows whether the count is above zero, not its size, and goes away again at 0.
    count = 3;
    EXPECT_TRUE(bell->hasDot());
    count = 0;
    EXPECT_FALSE(bell->hasDot());
    // While the notices are closed the glyph has the theme's muted colour, looked up from the
    // button itself.
    EXPECT_EQ(bell->glyphColor().rgba(), FullDesktopPalette::muted(bell).rgba());
    // The last argument tells the bar that the notices are open. The lit colour comes from this
    // and not from the click below, which only emits a signal.
    bar->setDestinations({{QStringLiteral("trade"), QStringLiteral("Trade")}}, QStringLiteral("trade"), true);
    EXPECT_EQ(bell->glyphColor().rgba(), TopBarIconButton::activeDark);
    QSignalSpy toggled(bar, &FullDesktopTopNavigation::notificationsToggled);
    bell->click();
    EXPECT_EQ(toggled.size(), 1);
}

TEST_F(FullDesktopTopNavigationTest, SettingsAndProfileOpenOnlyWhatIsRegistered)
{
    FullDesktopTopNavigation *bar = make(options());
    // Nothing registered yet: the presses do nothing.
    bar->settingsButton()->click();
    bar->profileButton()->click();

    std::vector<QString> opened;
    auto actions = std::make_shared<TopNavigationActions>();
    // QCoro tasks start running when called, and these never suspend, so the list is filled by the
    // time the click returns.
    actions->openSettings = [&opened](QWidget *context) -> QCoro::Task<void> {
        opened.push_back(QStringLiteral("settings:") + context->objectName());
        co_return;
    };
    actions->openAccount = [&opened](QWidget *) -> QCoro::Task<void> {
        opened.push_back(QStringLiteral("account"));
        co_return;
    };
    DependencyContainer::instance().put<TopNavigationActions>(actions);
    bar->settingsButton()->click();
    bar->profileButton()->click();
    // The settings action is given a widget as its context; the name in the entry shows that it is
    // the bar.
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("settings:fullDesktopTopNavigation"), QStringLiteral("account")}));
    EXPECT_EQ(bar->profileButton()->objectName(), QStringLiteral("desktop-profile-avatar"));
}

TEST_F(FullDesktopTopNavigationTest, TheBrandShowsTheBrokerAndTheQuoteFreshness)
{
    FullDesktopTopNavigation *bar = make(options());
    TopBarBrandBlock *block = bar->brandBlock();
    EXPECT_EQ(block->width(), TopBarBrandBlock::blockWidth);
    EXPECT_EQ(block->brand().name, QStringLiteral("Tavrin Prime"));
    const QString reference = fullDesktopText(QStringLiteral("行情仅供参考")) + QStringLiteral(" · ");
    // Until the first quote arrives, the label says that it is waiting, after the fixed note that
    // prices are for reference.
    EXPECT_EQ(block->freshnessLabel()->text(), reference + fullDesktopText(QStringLiteral("等待行情")));
    // A logo that fails keeps the bank glyph.
    brand = TopBarBrand{QStringLiteral("Other"), QStringLiteral("https://img.example.com/logo.png")};
    // Work queued on the virtual clock runs here, so the failed load has had its chance to change
    // the block.
    clock.runPending();
    EXPECT_FALSE(block->showsLogoImage());

    // The broker's name is data, shown as it is; only the fallback is translated.
    brand = TopBarBrand{QStringLiteral("关闭"), QString()};
    EXPECT_EQ(block->nameLabel()->text(), QStringLiteral("关闭"));
    brand = TopBarBrand::from(nullptr);
    EXPECT_EQ(block->nameLabel()->text(), fullDesktopText(QStringLiteral("经纪商")));

    // The quote is stamped one second before now. The text must then end in 23:59:59, because the
    // virtual clock starts at midnight as the label shows it.
    bar->state().onMarketQuote(clock.nowMs() - 1000);
    EXPECT_TRUE(block->freshnessLabel()->text().startsWith(reference + fullDesktopText(QStringLiteral("最后报价"))));
    EXPECT_TRUE(block->freshnessLabel()->text().endsWith(QStringLiteral("23:59:59")));
}

TEST_F(FullDesktopTopNavigationTest, EveryDestinationTabShowsWholeTheToolbarAndBrokerNameGivingWayFirst)
{
    FullDesktopTopNavigation *bar = make(options());
    bar->setDestinations({{QStringLiteral("trade"), QStringLiteral("Trade")},
                          {QStringLiteral("market"), QStringLiteral("Market")},
                          {QStringLiteral("algo_trade"), QStringLiteral("Algo Trading")},
                          {QStringLiteral("assets"), QStringLiteral("Assets")},
                          {QStringLiteral("news"), QStringLiteral("News")},
                          {QStringLiteral("community"), QStringLiteral("Community")}},
                         QStringLiteral("trade"), false);
    auto *toolbar = new QWidget;
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Two labelled buttons make the toolbar wide enough to need space, and they can drop to a
    // compact form when it runs out.
    row->addWidget(new DockMenuButton(Icon::dockLayout, QStringLiteral("布局"), QStringLiteral("布局预设"), false));
    row->addWidget(new DockMenuButton(Icon::dockPlus, QStringLiteral("添加窗口"), QStringLiteral("添加窗口"), true));
    bar->setToolbar(toolbar);
    const auto buttons = toolbar->findChildren<DockMenuButton *>();
    struct Case {
        int width;
        int density;
        bool whole;
    };
    // A wide window keeps everything; one so narrow that the bar gives up
    // all it can. (At 1280 the product's own labels fit at the second step:
    // the road through the real window checks that.)
    for (const Case c : {Case{1920, 0, true}, Case{800, 2, false}}) {
        SCOPED_TRACE(c.width);
        window.resize(c.width, 60);
        bar->resize(c.width, FullDesktopTopNavigation::barHeight);
        QCoreApplication::processEvents();
        // A negative density in a case would leave the step unchecked.
        if (c.density >= 0) {
            EXPECT_EQ(bar->density(), c.density);
        }
        for (QPushButton *tab : bar->tabs()) {
            // In the narrow case the tabs need not fit, so only the compact states are checked
            // there.
            if (!c.whole)
                break;
            // Tabs sit in a strip that can scroll, so a tab may have its full size and still be
            // cut off. It is therefore measured against the strip's viewport as well as against
            // the bar.
            const QWidget *strip = bar->findChild<SidewaysTabStrip *>()->viewport();
            EXPECT_TRUE(strip->rect().contains(QRect(tab->mapTo(strip, QPoint(0, 0)), tab->size())))
                << tab->text().toStdString();
            EXPECT_TRUE(bar->rect().contains(QRect(tab->mapTo(bar, QPoint(0, 0)), tab->size())))
                << tab->text().toStdString();
            // A label equal to the full text proves that it was not shortened to make it fit.
            EXPECT_EQ(static_cast<TopNavigationTab *>(tab)->shownLabel(), tab->text());
        }
        for (DockMenuButton *button : buttons) {
            // Space is given up in steps: from density 1 the toolbar buttons are compact, from 2
            // the brand block too. At 1920 px neither is, at 800 px both are.
            EXPECT_EQ(button->isCompact(), bar->density() >= 1);
            if (c.whole) {
                EXPECT_TRUE(bar->rect().contains(QRect(button->mapTo(bar, QPoint(0, 0)), button->size())));
            }
        }
        EXPECT_EQ(bar->brandBlock()->isCompact(), bar->density() >= 2);
        if (c.whole) {
            // The profile button is checked as well, so that the tabs do not get their room by
            // pushing it out of the bar.
            EXPECT_TRUE(bar->rect().contains(
                QRect(bar->profileButton()->mapTo(bar, QPoint(0, 0)), bar->profileButton()->size())));
        }
    }
}

} // namespace
} // namespace tavrin
