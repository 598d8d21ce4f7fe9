/*
 * Builds the bottom status bar over lists held by the fixture, feeds it quotes and clicks, and
 * checks its texts, its repaints and its display settings popup. Loads go through coroutines that
 * read the fixture's fields at the time of the call, so a test changes a field, triggers a reload
 * and runs the virtual clock to see the result. Live quotes go straight into the bar's state and
 * roll on that clock, so frames are stepped by hand. The last tests use the popup alone, with a
 * store of their own.
 */
#include "app/modules/home/widgets/bars/full_desktop_bottom_status_bar.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/widgets/theme/text_scale.h"
#include "app/modules/home/widgets/bars/bottom_bar_quote_item.h"
#include "app/modules/home/widgets/bars/display_settings_popup.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "app/utils/desktop/desktop_window_controller.h"
#include "app/utils/desktop/window_channel.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/toast/snack_bar.h"
#include "app/modules/home/views/desktop_store_scope.h"
#include "support/paint_counts.h"
#include "theme/text_style.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The numbers are parsed from text, so no binary rounding gets in before the bar formats them.
// With a precision of 2, an ask of "1.0852" shows as 1.09 and one of "18000" as 18000.00.
TickerListItemDTO row(const QString &ticker, qint64 market, const char *ask, const char *percent)
{
    TickerListItemDTO item;
    item.ticker = ticker;
    item.market = WireEnum<MarketTypeEnum>(market);
    item.ask = Decimal::parse(QString::fromLatin1(ask));
    item.percent = Decimal::parse(QString::fromLatin1(percent));
    item.pricePrecision = 2;
    return item;
}

// A live quote of the NDX index.
MarketQuoteItem indexQuote(const char *ask, const char *percent)
{
    // The ticker and market have to match a row already in the strip for the quote to land on it;
    // the tests pair it with an NDX row of market 1.
    MarketQuoteItem quote;
    quote.ticker = u"NDX"_s;
    quote.marketType = MarketTypeEnum::indices;
    quote.ask = Decimal::parse(QString::fromLatin1(ask));
    quote.percent = Decimal::parse(QString::fromLatin1(percent));
    return quote;
}

// A window channel whose full screen is refused.
class RefusingChannel final : public WindowChannel {
public:
    // The state can be read and is false, but a request to change it gives no value at all, which
    // differs from an answer of false.
    QCoro::Task<std::optional<bool>> isFullScreen() override { co_return false; }
    QCoro::Task<std::optional<bool>> setFullScreen(bool) override { co_return std::nullopt; }
};

class FullDesktopBottomStatusBarTest : public ::testing::Test {
protected:
    // The window controller is reached through static calls, so it is reset before and after each
    // test to keep one test's channel out of the next.
    FullDesktopBottomStatusBarTest() { DesktopWindowController::resetForTesting(); }
    ~FullDesktopBottomStatusBarTest() override { DesktopWindowController::resetForTesting(); }

    // The services capture the fixture and read its lists when called, so changes made after this
    // call show up at the next load. The clock is run before returning, so the first load is
    // complete and the strip is filled.
    std::unique_ptr<FullDesktopBottomStatusBar> make()
    {
        FullDesktopBottomStatusBar::Options options;
        options.services.indices = [this]() -> QCoro::Task<QList<TickerListItemDTO>> { co_return indices; };
        options.services.watchlist = [this]() -> QCoro::Task<QList<TickerListItemDTO>> {
            // An unset list stands for a failed load, while an empty one would be a load that
            // succeeded with no rows.
            if (!watchlist)
                throw StateError(u"no list"_s);
            co_return *watchlist;
        };
        options.services.registry = &registry;
        options.services.syncSubscriptions = [] {};
        options.services.allowsMarketId = [](std::optional<int>) { return true; };
        options.signOut = [this] { ++signOuts; };
        auto bar = std::make_unique<FullDesktopBottomStatusBar>(std::move(options));
        bar->resize(1280, FullDesktopBottomStatusBar::barHeight);
        clock.runPending();
        return bar;
    }

    // Joins name, price and change with single spaces, giving one string per item such as "NDX
    // 18000.00 -1.50%".
    static QStringList labels(const FullDesktopBottomStatusBar &bar)
    {
        QStringList out;
        for (BottomBarQuoteItem *item : bar.quoteItems())
            out << item->label()->text() + u' ' + item->priceRoll().text() + u' ' + item->percentRoll().text();
        return out;
    }

    VirtualClock clock;
    Clock::Override clockOverride{clock};
    MarketSubscriptionRegistry registry;
    QList<TickerListItemDTO> indices;
    // Unset by default, so the watchlist load fails in a test that does not fill it.
    std::optional<QList<TickerListItemDTO>> watchlist;
    int signOuts = 0;
};

TEST_F(FullDesktopBottomStatusBarTest, StripShowsIndicesThenTheWatchlistAndItsEmptyText)
{
    // The row with a name shows that name and the other falls back to its ticker. The change of
    // "0" covers the sign of zero, which shows as +0.00%.
    TickerListItemDTO named = row(u"SPX"_s, 1, "5000.5", "0");
    named.name = u"S&P 500"_s;
    indices = {named, row(u"NDX"_s, 1, "18000", "-1.5")};
    watchlist = QList<TickerListItemDTO>{row(u"EURUSD"_s, 0, "1.0852", "0.25")};
    const auto bar = make();

    EXPECT_EQ(labels(*bar), (QStringList{u"S&P 500 5000.50 +0.00%"_s, u"NDX 18000.00 -1.50%"_s}));
    // The bar itself is not shown in this test, so isVisible() would be false either way;
    // isVisibleTo() asks whether the label would show along with the bar.
    EXPECT_FALSE(bar->emptyLabel()->isVisibleTo(bar.get()));
    // A name from the server is shown as plain text.
    EXPECT_EQ(bar->quoteItems()[0]->label()->textFormat(), Qt::PlainText);

    // The menu lists the choices in order and checks the current one.
    const QList<QAction *> actions = bar->selectorMenu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->data().toString(), BottomStatusBarState::overview);
    EXPECT_TRUE(actions[0]->isChecked());
    // Choosing an entry starts a load, so the clock has to run before the strip holds the new
    // rows.
    actions[1]->trigger();
    clock.runPending();
    EXPECT_TRUE(actions[1]->isChecked());
    EXPECT_FALSE(actions[0]->isChecked());
    EXPECT_EQ(labels(*bar), QStringList{u"EURUSD 1.09 +0.25%"_s});

    // A failed reload empties the strip and says so.
    watchlist.reset();
    // Makes the bar load the watchlist again, and this time the service throws. The old EURUSD
    // item must not stay behind.
    bar->state().onFavoriteChanged();
    clock.runPending();
    EXPECT_TRUE(bar->quoteItems().isEmpty());
    EXPECT_TRUE(bar->emptyLabel()->isVisibleTo(bar.get()));

    // The indices come back with no empty text.
    actions[2]->trigger();
    clock.runPending();
    EXPECT_EQ(bar->quoteItems().size(), 2);
    EXPECT_FALSE(bar->emptyLabel()->isVisibleTo(bar.get()));
}

TEST_F(FullDesktopBottomStatusBarTest, LiveQuoteRollsInPlaceAndPercentColourFollowsTheSign)
{
    indices = {row(u"NDX"_s, 1, "18000", "1")};
    const auto bar = make();
    ASSERT_EQ(bar->quoteItems().size(), 1);
    BottomBarQuoteItem *item = bar->quoteItems()[0];

    // The clock is not advanced after this: text() gives the value the roll is heading for, not
    // the digits on screen at that moment.
    bar->state().onQuote(indexQuote("18010.25", "-0.4"));

    // The same item shows the new value; the change turns red.
    ASSERT_EQ(bar->quoteItems().size(), 1);
    // The same pointer means the item was updated in place; a new item would have nothing to roll
    // from.
    EXPECT_EQ(bar->quoteItems()[0], item);
    EXPECT_EQ(item->priceRoll().text(), u"18010.25");
    EXPECT_EQ(item->percentRoll().text(), u"-0.40%");
    EXPECT_EQ(item->percentInk(), FullDesktopBottomStatusBar::percentColor(false, bar.get()));
    EXPECT_EQ(FullDesktopBottomStatusBar::percentColor(false, bar.get()),
              QColor::fromRgba(FullDesktopPalette::isDark(bar.get()) ? 0xFFFF5963 : 0xFFD63E4D));
}

// The bar's quotes roll on every tick; each item fills itself with the
// bar's ground, so their frames repaint the item alone: neither the strip,
// the bar nor the window under it.
TEST_F(FullDesktopBottomStatusBarTest, RollingQuotesRepaintTheirItemsAloneNotTheBarOrTheWindowUnderIt)
{
    indices = {row(u"NDX"_s, 1, "18000", "1")};
    // Declared before the bar so that the bar is destroyed first and leaves its parent. In the
    // other order the window would delete a child that the unique pointer also owns.
    QWidget window;
    window.resize(1280, 200);
    const auto bar = make();
    bar->setParent(&window);
    bar->move(0, 100);
    window.show();
    // Lets the first full paint pass before the counters are installed, so that they see the rolls
    // alone.
    QCoreApplication::processEvents();
    ASSERT_EQ(bar->quoteItems().size(), 1);
    // Counts paint events and returns false, so the watched widget still gets them and paints as
    // usual.
    struct Counter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } underneath, barPaints, itemPaints;
    window.installEventFilter(&underneath);
    bar->installEventFilter(&barPaints);
    bar->quoteItems()[0]->installEventFilter(&itemPaints);
    for (const char *ask : {"18010.25", "18012.50"}) {
        bar->state().onQuote(indexQuote(ask, "0.4"));
        // 20 frames of 16 ms make 320 ms, enough for one roll to end before the next quote
        // arrives.
        for (int frame = 0; frame < 20; ++frame) {
            clock.advanceBy(std::chrono::milliseconds(16));
            QCoreApplication::processEvents();
        }
    }
    // Two quotes with a single repaint each would give 2, so more than that shows frames in
    // between.
    EXPECT_GT(itemPaints.paints, 2) << "the quote rolls";
    EXPECT_EQ(barPaints.paints, 0);
    EXPECT_EQ(underneath.paints, 0);
}

// Every tick hands each item its quote again: an item whose quote did not
// change paints nothing, and one whose price moved only under its numbers.
TEST_F(FullDesktopBottomStatusBarTest, AQuoteRepaintsOnlyTheNumbersThatChanged)
{
    indices = {row(u"NDX"_s, 1, "18000", "1"), row(u"SPX"_s, 1, "5000", "1")};
    const auto bar = make();
    bar->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(bar->quoteItems().size(), 2);
    BottomBarQuoteItem *moved = bar->quoteItems()[0];
    BottomBarQuoteItem *still = bar->quoteItems()[1];
    test::PaintedRegions movedPaints(moved);
    test::PaintedRegions stillPaints(still);
    // The change stays at "1", as in the row, so the price is the one number that differs.
    bar->state().onQuote(indexQuote("18010.25", "1"));
    for (int frame = 0; frame < 20; ++frame) {
        clock.advanceBy(std::chrono::milliseconds(16));
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(moved->priceRoll().text(), u"18010.25");
    // Needed beside the next check: a region with nothing painted would also have nothing outside
    // the price.
    EXPECT_FALSE(movedPaints.painted.isEmpty()) << "the price rolls";
    // Taking the price's box away from the painted region leaves what was painted elsewhere, which
    // must be nothing.
    EXPECT_TRUE((movedPaints.painted - QRegion(moved->priceBox())).isEmpty())
        << "painted beyond the price";
    EXPECT_TRUE(stillPaints.painted.isEmpty());
}

// An item paints its price and change itself, as rolls of its own over the
// bar's ground: at rest and at every frame of a roll each must show what a
// number widget of its own in the same place, font and colour showed.
TEST_F(FullDesktopBottomStatusBarTest, AnItemsNumbersShowAsNumberWidgetsWouldAtRestAndMidRoll)
{
    indices = {row(u"NDX"_s, 1, "18000", "1")};
    struct Case {
        const char *name;
        std::chrono::milliseconds at;
        const char *ask;
        const char *percent;
    };
    // The time is how far into the roll the two pictures are compared. 48 ms is 3 frames and 112
    // ms is 7, both while digits move; 400 ms is 25 frames, well after the end. The changes are
    // all positive, so one colour serves every case.
    const Case cases[] = {{"before the move", 0ms, "18010.25", "1.37"},
                          {"early in the roll", 48ms, "18032.75", "1.52"},
                          {"mid-roll", 112ms, "18004.50", "0.96"},
                          {"after the roll", 400ms, "18021.00", "1.18"}};
    const auto bar = make();
    bar->show();
    QApplication::processEvents();
    ASSERT_EQ(bar->quoteItems().size(), 1);
    BottomBarQuoteItem *item = bar->quoteItems()[0];
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The number widgets the item held, rolling on the same frames.
        QWidget numbers;
        // The reference widgets must count as shown to lay out and roll, but need not appear on
        // the screen.
        numbers.setAttribute(Qt::WA_DontShowOnScreen);
        numbers.setAutoFillBackground(true);
        QPalette palette = numbers.palette();
        // The same ground as the bar's, since the soft edges of the digits blend with what lies
        // under them and the pixels are compared exactly.
        palette.setColor(QPalette::Window, FullDesktopPalette::canvas(bar.get()));
        numbers.setPalette(palette);
        numbers.resize(item->size());
        QFont font = item->label()->font();
        font.setWeight(QFont::DemiBold);
        // Starts from the text the item holds before the quote, so both roll from the same digits
        // to the same digits.
        auto *price = new FinancialAnimatedNumber(item->priceRoll().text(), {.translate = false}, u"NDX"_s, &numbers);
        price->setFont(font);
        TextStyle change;
        change.fontFamily = font.family();
        // The same weight as the DemiBold set on the price's font; the change takes its font
        // through a text style instead.
        change.fontWeight = 600;
        change.fontSize = font.pixelSize();
        change.color = FullDesktopBottomStatusBar::percentColor(true, bar.get()).rgba();
        auto *percent = new FinancialAnimatedNumber(item->percentRoll().text(), {.style = change, .translate = false},
                                                    u"NDX"_s, &numbers);
        price->setGeometry(item->priceBox());
        percent->setGeometry(item->percentBox());
        numbers.show();
        QApplication::processEvents();
        // At 0 ms no quote is sent and the two are compared at rest.
        if (c.at > 0ms) {
            bar->state().onQuote(indexQuote(c.ask, c.percent));
            price->setValue(item->priceRoll().text(), u"NDX"_s);
            percent->setValue(item->percentRoll().text(), u"NDX"_s);
        }
        // Steps frame by frame instead of in one jump, so both sides see the same ticks: for 48 ms
        // the loop runs at 0, 16 and 32.
        for (auto elapsed = 0ms; elapsed < c.at; elapsed += 16ms) {
            clock.advanceBy(16ms);
            QApplication::processEvents();
        }
        // True for the cases at 48 and 112 ms, false for those at 0 and 400 ms.
        EXPECT_EQ(item->priceRoll().isRolling(), c.at > 0ms && c.at < 240ms);
        EXPECT_EQ(item->priceRoll().shownText(), price->shownText());
        // Both pictures are brought to one pixel format so that the comparison is about their
        // pixels.
        const QImage painted = item->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage expected = numbers.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Just the two number boxes are compared, as the reference has no name label.
        for (const QRect &box : {item->priceBox(), item->percentBox()})
            EXPECT_EQ(painted.copy(box), expected.copy(box));
        // The next case starts from this one's value at rest.
        clock.advanceBy(400ms);
        QApplication::processEvents();
    }
}

TEST_F(FullDesktopBottomStatusBarTest, SignOutAndRefusedFullScreen)
{
    // Set before the bar is made, so the bar finds the refusing channel from the start.
    DesktopWindowController::setChannel(std::make_shared<RefusingChannel>());
    const auto bar = make();
    bar->show();
    bar->signOutButton()->click();
    EXPECT_EQ(signOuts, 1);

    bar->fullScreenButton()->click();
    // The request is a coroutine, so the refusal and its message arrive once the clock has run.
    clock.runPending();
    // The bar has no parent here, so window() is the bar itself.
    const SnackBar *snack = SnackBar::of(bar->window());
    ASSERT_NE(snack, nullptr);
    EXPECT_FALSE(DesktopWindowController::isFullScreen()());
}

TEST_F(FullDesktopBottomStatusBarTest, TextSizeSliderPreviewsOnTheWorkbenchAndStoresOnRelease)
{
    test::DesktopStoreScope store;
    // The scale is set on this widget and read through the anchor, its child. Being declared
    // first, it also outlives the popup.
    QWidget workbench;
    applyTextScale(workbench, 1.0);
    auto *anchor = new QWidget(&workbench);
    DisplaySettingsPopup popup(anchor);

    EXPECT_EQ(popup.percentLabel()->text(), u"100%");
    // The slider counts in tenths: 8 to 16 stands for 80% to 160%, and 13 for a scale of 1.3.
    EXPECT_EQ(popup.slider()->minimum(), 8);
    EXPECT_EQ(popup.slider()->maximum(), 16);

    // Acts as a drag in progress: the label and the workbench follow the value at once, while the
    // stored setting stays at 1.0.
    popup.slider()->setSliderDown(true);
    popup.slider()->setValue(13);
    EXPECT_EQ(popup.percentLabel()->text(), u"130%");
    EXPECT_DOUBLE_EQ(textScaleOf(anchor), 1.3);
    EXPECT_DOUBLE_EQ(DesktopDisplaySettings::textScale()(), 1.0);

    // Letting go commits the value; the clock is run before both the setting and the store are
    // read.
    popup.slider()->setSliderDown(false);
    clock.runPending();
    EXPECT_DOUBLE_EQ(DesktopDisplaySettings::textScale()(), 1.3);
    EXPECT_EQ(store.store->read<double>(DesktopDisplaySettings::storeKey()), 1.3);

    popup.restoreButton()->click();
    clock.runPending();
    EXPECT_EQ(popup.percentLabel()->text(), u"100%");
    EXPECT_EQ(popup.slider()->value(), 10);
    EXPECT_DOUBLE_EQ(DesktopDisplaySettings::textScale()(), 1.0);
    // Restoring writes 1.0 to the store rather than leaving the old 1.3 there.
    EXPECT_EQ(store.store->read<double>(DesktopDisplaySettings::storeKey()), 1.0);
}

// The preview shows the chosen size: an open popup grows with it, upwards,
// so that its text is never cut and it stays over its anchor.
TEST_F(FullDesktopBottomStatusBarTest, AnOpenPopupGrowsUpwardsWithTheChosenTextSize)
{
    test::DesktopStoreScope store;
    QWidget workbench;
    applyTextScale(workbench, 1.0);
    auto *anchor = new QWidget(&workbench);
    DisplaySettingsPopup popup(anchor);
    popup.adjustSize();
    // Placed away from the top edge, so there is room above for the popup to grow into.
    popup.move(100, 200);
    popup.show();
    // A copy taken before the change, to compare the later geometry with.
    const QRect opened = popup.geometry();
    const auto *preview = popup.findChild<QLabel *>(QStringLiteral("displaySettingsPreview"));
    ASSERT_NE(preview, nullptr);

    popup.slider()->setSliderDown(true);
    // The slider's largest value, 160%, where text would be cut first. The new geometry is checked
    // without running events, so it has to be in place when setValue() returns.
    popup.slider()->setValue(16);
    EXPECT_GT(popup.height(), opened.height());
    // A greater height with the same bottom edge means that the top edge moved up.
    EXPECT_EQ(popup.geometry().bottom(), opened.bottom());
    EXPECT_EQ(popup.x(), opened.x());
    // heightForWidth() is the height the text needs when wrapped at this width; a smaller label
    // would cut it.
    EXPECT_GE(preview->height(), preview->heightForWidth(preview->width()));
    // Ends the drag and lets its work finish while the store scope is still alive.
    popup.slider()->setSliderDown(false);
    clock.runPending();
}

} // namespace
} // namespace tavrin
