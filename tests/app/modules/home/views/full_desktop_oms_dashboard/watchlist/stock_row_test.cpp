#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/stock_row.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chart/full_desktop_instrument_icon.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/table_text.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/watchlist_columns.h"
#include "app/utils/clock/display_frames.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/desktop/market_flash_settings.h"
#include "app/modules/home/views/desktop_store_scope.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"
#include "support/images_alike.h"
#include "support/paint_counts.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QToolButton>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

StockQuote quote(const char *price)
{
    StockQuote q;
    q.ticker = QStringLiteral("EURUSD");
    q.name = QStringLiteral("EUR/USD");
    q.price = Decimal::parse(QByteArrayView(price));
    q.market = MarketType::forex;
    return q;
}

// A quote of five decimals, and the same after its price and percent
// moved: what the roll tests tick.
StockQuote fiveDecimalQuote()
{
    StockQuote q = quote("1.10000");
    q.pricePrecision = 5;
    return q;
}

StockQuote movedFiveDecimalQuote()
{
    StockQuote q = fiveDecimalQuote();
    q.price = Decimal::parse(QByteArrayView("1.10734"));
    q.percent = Decimal::parse(QByteArrayView("0.07"));
    return q;
}

StockQuote quoteWithLogo(const char *price, const QString &logo)
{
    StockQuote q = quote(price);
    q.logo = logo;
    return q;
}

// Shows a row as a window of its own, at rest.
void showAlone(StockRow &row)
{
    row.resize(320, StockRow::height);
    row.show();
    QApplication::processEvents();
}

// What the window of a shown row holds on screen now: its last frame.
QImage onScreen(QWidget &window)
{
    QPaintDevice *frame = window.backingStore() ? window.backingStore()->paintDevice() : nullptr;
    if (!frame || frame->devType() != QInternal::Image)
        return {};
    return static_cast<QImage *>(frame)->copy(window.rect()).convertToFormat(QImage::Format_ARGB32);
}

// Equal but for the last unit of a channel, which painting a part of a
// row on its own may round differently.
using test::imagesAlike;
constexpr auto alike = &imagesAlike;

// An unshown window of the row's panel ground, of the given size: where a
// cell or logo of its own is painted to compare with the row's.
void makePanelGround(QWidget &ground, const QWidget &row, QSize size)
{
    ground.setAttribute(Qt::WA_DontShowOnScreen);
    ground.setAutoFillBackground(true);
    QPalette palette = ground.palette();
    palette.setColor(QPalette::Window, TradeDeskPalette::panel(&row));
    ground.setPalette(palette);
    ground.resize(size);
}

class StockRowTest : public ::testing::Test {
protected:
    StockRow::Actions actions()
    {
        return {[this] { calls.append(QStringLiteral("tap")); }, [this] { calls.append(QStringLiteral("trade")); },
                [this] { calls.append(QStringLiteral("chart")); },
                [this] { calls.append(QStringLiteral("favorite")); }};
    }

    VirtualClock clock;
    Clock::Override clockOverride{clock};
    QStringList calls;
};

TEST_F(StockRowTest, ATapSelectsLaterUnlessADoubleTapChartsFirst)
{
    StockRow row(quote("1.1"), {}, actions());
    row.handleTap();
    clock.advanceBy(StockRow::tapDelay - 1ms);
    EXPECT_TRUE(calls.isEmpty());
    clock.advanceBy(1ms);
    EXPECT_EQ(calls, QStringList{QStringLiteral("tap")});

    calls.clear();
    row.handleTap();
    row.handleDoubleTap();
    clock.advanceBy(StockRow::tapDelay);
    EXPECT_EQ(calls, QStringList{QStringLiteral("chart")}) << "the pending tap is cancelled";

    calls.clear();
    row.setQuote(quote("1.1"), {.canAddChart = false}, actions());
    row.handleDoubleTap();
    EXPECT_EQ(calls, QStringList{QStringLiteral("chart")}) << "a full chart is the workspace's to refuse";
}

// In the desk's narrow default column the row's numbers keep the width
// they need and the name gives way; a wide row keeps every column.
TEST_F(StockRowTest, ANarrowRowKeepsItsNumbersWhole)
{
    StockQuote wide = quote("43001.5");
    wide.ticker = QStringLiteral("BTCUSDT");
    wide.percent = Decimal::parse(QByteArrayView("-12.34"));
    wide.pricePrecision = 1;
    for (const int width : {175, 420}) {
        SCOPED_TRACE(width);
        StockRow row(wide, {}, actions());
        row.setAttribute(Qt::WA_DontShowOnScreen);
        row.resize(width, StockRow::height);
        row.show();
        const QMargins margins = row.layout()->contentsMargins();
        const WatchlistColumns columns = WatchlistColumns::fit(width - margins.left() - margins.right(),
                                                               row.tickerNeed(), row.priceNeed(), row.percentNeed());
        row.setColumns(columns);
        row.layout()->activate();
        QApplication::processEvents();
        EXPECT_GE(row.priceBox().width(), row.priceNeed());
        EXPECT_GE(row.percentBox().width(), row.percentNeed());
        EXPECT_EQ(row.layout()->itemAt(1)->widget()->isVisible(), width > 175);
    }
}

// The row paints its ticker and name itself (a flash frame repaints no
// widget of theirs): each must look as a table cell of its own in the same
// place would, cut with an ellipsis when it does not fit, gone with the
// name column, and still be read by a screen reader.
TEST_F(StockRowTest, ItsTickerAndNameLookAsCellsOfTheirOwnAndAreRead)
{
    struct Case {
        const char *name;
        int width;
        QString longName;
        bool nameShown;
    };
    const Case cases[] = {
        {"wide", 420, {}, true},
        {"a name cut short", 260, QStringLiteral("Euro against the United States dollar, spot"), true},
        {"narrow", 175, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StockQuote shown = quote("1.1");
        if (!c.longName.isEmpty())
            shown.name = c.longName;
        StockRow row(shown, {}, actions());
        row.setAttribute(Qt::WA_DontShowOnScreen);
        row.resize(c.width, StockRow::height);
        row.show();
        const QMargins margins = row.layout()->contentsMargins();
        row.setColumns(WatchlistColumns::fit(c.width - margins.left() - margins.right(), row.tickerNeed(),
                                             row.priceNeed(), row.percentNeed()));
        row.layout()->activate();
        QApplication::processEvents();
        EXPECT_TRUE(row.accessibleName().contains(shown.ticker));
        EXPECT_TRUE(row.accessibleName().contains(shown.name));
        EXPECT_EQ(!row.nameBox().isEmpty(), c.nameShown);
        // The ticker starts its column and the name keeps its gap after the
        // logo, as cells of their own did.
        EXPECT_EQ(row.tickerBox().left(), margins.left());
        EXPECT_LT(row.tickerBox().right(), row.starButton()->mapTo(&row, QPoint(0, 0)).x()) << "the star follows the ticker";
        if (c.nameShown) {
            const auto *logo = row.findChild<FullDesktopInstrumentIcon *>();
            ASSERT_NE(logo, nullptr);
            EXPECT_EQ(row.nameBox().left() - (logo->mapTo(&row, QPoint(0, 0)).x() + logo->width()), 4);
        }
        const QImage painted = row.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        for (const auto &[box, text] : {std::pair{row.tickerBox(), shown.ticker}, std::pair{row.nameBox(), shown.name}}) {
            if (box.isEmpty())
                continue;
            QWidget ground;
            makePanelGround(ground, row, row.size());
            auto *cell = new TableText({.text = text}, &ground);
            cell->setGeometry(box);
            ground.show();
            QApplication::processEvents();
            const QImage expected = ground.grab().toImage().convertToFormat(QImage::Format_ARGB32);
            EXPECT_TRUE(alike(painted.copy(box), expected.copy(box))) << text.toStdString();
        }
    }
}

// The row paints its price and percent itself, as rolls of their own: at
// rest and at every frame of a roll each must show what a table cell of its
// own in the same place would, in the text's or the sign's colour.
TEST_F(StockRowTest, ItsNumbersShowAsCellsOfTheirOwnWouldAtRestAndMidRoll)
{
    test::DesktopStoreScope store;
    StockQuote before = quote("1.10000");
    before.pricePrecision = 5;
    before.percent = Decimal::parse(QByteArrayView("0.25"));
    StockQuote after = before;
    after.price = Decimal::parse(QByteArrayView("1.13457"));
    after.percent = Decimal::parse(QByteArrayView("0.91"));
    struct Case {
        const char *name;
        std::chrono::milliseconds at;
    };
    const Case cases[] = {{"before the move", 0ms}, {"early in the roll", 48ms}, {"mid-roll", 112ms},
                          {"after the roll", 400ms}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StockRow row(before, {}, actions());
        row.resize(320, StockRow::height);
        row.show();
        QApplication::processEvents();
        // The cells a row of widgets would hold, rolling on the same frames.
        QWidget cells;
        cells.setAttribute(Qt::WA_DontShowOnScreen);
        cells.setAutoFillBackground(true);
        cells.resize(row.size());
        auto *price = new TableText({.text = before.formattedPrice(), .alignEnd = true, .animate = true,
                                     .identity = before.ticker},
                                    &cells);
        auto *percent = new TableText({.text = before.formattedPercent(), .color = TradeDeskPalette::gain(&row),
                                       .alignEnd = true, .animate = true, .identity = before.ticker},
                                      &cells);
        price->setGeometry(row.priceBox());
        percent->setGeometry(row.percentBox());
        cells.show();
        QApplication::processEvents();
        if (c.at > 0ms) {
            row.setQuote(after, {}, actions());
            price->setCell({.text = after.formattedPrice(), .alignEnd = true, .animate = true,
                            .identity = after.ticker});
            percent->setCell({.text = after.formattedPercent(), .color = TradeDeskPalette::gain(&row),
                              .alignEnd = true, .animate = true, .identity = after.ticker});
        }
        for (auto elapsed = 0ms; elapsed < c.at; elapsed += 16ms) {
            clock.advanceBy(16ms);
            QApplication::processEvents();
        }
        EXPECT_EQ(row.priceRoll().shownText(), price->number()->shownText());
        EXPECT_EQ(row.percentRoll().shownText(), percent->number()->shownText());
        if (c.at == 112ms) {
            EXPECT_TRUE(row.priceRoll().isRolling());
        }
        const QImage painted = row.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The cells lie on the ground the row shows now, its flash's tint
        // mixed in.
        QPalette palette = cells.palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(painted.pixel(1, 1)));
        cells.setPalette(palette);
        const QImage expected = cells.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        for (const QRect &box : {row.priceBox(), row.percentBox()})
            EXPECT_TRUE(alike(painted.copy(box), expected.copy(box)));
    }
}

// A frame of a roll repaints the digits it turned, in the row's own paint:
// no widget inside the row paints, and nothing outside the numbers.
TEST_F(StockRowTest, ARollsFramesRepaintOnlyTheRowsNumbers)
{
    test::DesktopStoreScope store;
    // Without a flash: its steps come on the roll's frames (both step on
    // the frames of a fade), and a frame of both repaints the whole row.
    test::runTask(MarketFlashSettings::setIntensity(0));
    StockRow row(fiveDecimalQuote(), {}, actions());
    showAlone(row);
    test::PaintedRegions painted(&row);
    test::PaintCounts inside;
    for (QWidget *child : row.findChildren<QWidget *>())
        inside.watch(child);
    const StockQuote moved = movedFiveDecimalQuote();
    row.setQuote(moved, {}, actions());
    const QRegion numbers = QRegion(row.priceBox()) + QRegion(row.percentBox());
    int rollFrames = 0;
    for (int frame = 0; frame < 50; ++frame) {
        painted.painted = QRegion();
        inside.clear();
        clock.advanceBy(16ms);
        QApplication::processEvents();
        // The flash's steps repaint the whole row; the others are the roll's.
        if (painted.painted.isEmpty() || painted.painted.boundingRect() == row.rect())
            continue;
        ++rollFrames;
        SCOPED_TRACE(frame);
        EXPECT_TRUE((painted.painted - numbers).isEmpty());
        EXPECT_FALSE(inside.any()) << "a widget inside the row painted";
        EXPECT_TRUE(alike(onScreen(row), row.grab().toImage().convertToFormat(QImage::Format_ARGB32)))
            << "a frame in part left a digit of an earlier one";
    }
    EXPECT_GT(rollFrames, 2);
    EXPECT_EQ(row.priceRoll().shownText(), moved.formattedPrice());
}

TEST_F(StockRowTest, MenuEntriesFollowTheChartAndFavouriteState)
{
    struct Case {
        StockRow::Flags flags;
        QString chartText;
        bool chartEnabled;
        QString favoriteText;
        Icon chartIcon;
        Icon favoriteIcon;
    };
    const Case cases[] = {
        {{.canAddChart = true}, QStringLiteral("添加到行情图"), true, QStringLiteral("收藏"), Icon::klineLineChart,
         Icon::quoteMenuStar},
        {{.canAddChart = false}, QStringLiteral("最多同时显示 4 个行情"), false, QStringLiteral("收藏"), Icon::klineLineChart,
         Icon::quoteMenuStar},
        {{.inChart = true, .isFavorite = true}, QStringLiteral("已在行情图中"), false, QStringLiteral("取消收藏"),
         Icon::klineCheckCircle, Icon::quoteMenuStarFilled},
    };
    for (const Case &c : cases) {
        StockRow row(quote("1"), c.flags, actions());
        const QList<StockRow::MenuEntry> entries = row.menuEntries();
        ASSERT_EQ(entries.size(), 3);
        EXPECT_EQ(entries[0].value, QStringLiteral("trade"));
        EXPECT_TRUE(entries[0].enabled);
        EXPECT_EQ(entries[0].icon, Icon::klineVerticalSwap);
        EXPECT_EQ(entries[0].iconColor, TradeDeskPalette::accent(&row));
        EXPECT_EQ(entries[1].text, c.chartText);
        EXPECT_EQ(entries[1].enabled, c.chartEnabled) << c.chartText.toStdString();
        EXPECT_EQ(entries[1].icon, c.chartIcon) << c.chartText.toStdString();
        EXPECT_EQ(entries[1].iconColor,
                  c.chartEnabled ? TradeDeskPalette::text(&row) : TradeDeskPalette::muted(&row));
        EXPECT_EQ(entries[2].text, c.favoriteText);
        EXPECT_EQ(entries[2].icon, c.favoriteIcon);
    }
    StockRow row(quote("1"), {}, actions());
    row.choose(QStringLiteral("trade"));
    row.choose(QStringLiteral("toggle-favorite"));
    row.choose(QStringLiteral("nothing"));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("trade"), QStringLiteral("favorite")}));
}

// A row flashes for 720 ms on every price move, several times a second in
// a busy list: each frame repaints the row, not the panel under it, and the
// star's button draws nothing of its own (the row draws the star).
TEST_F(StockRowTest, AFlashRepaintsTheRowButNotWhatLiesUnderIt)
{
    // The flash's strength is a stored setting.
    test::DesktopStoreScope store;
    QWidget panel;
    panel.setAutoFillBackground(true);
    auto *row = new StockRow(quote("1.10"), {}, actions(), &panel);
    panel.resize(300, StockRow::height);
    row->setGeometry(panel.rect());
    panel.show();
    QApplication::processEvents();
    test::PaintCounts counter;
    counter.watch(&panel);
    counter.watch(row);
    row->setQuote(quote("1.20"), {}, actions());
    for (int frame = 0; frame < 50; ++frame) {
        clock.advanceBy(16ms);
        QApplication::processEvents();
    }
    EXPECT_FALSE(row->flashColor().has_value()) << "the flash has ended";
    EXPECT_GT(counter.of(row), 10);
    EXPECT_EQ(counter.of(&panel), 0);
    QImage star(row->starButton()->size(), QImage::Format_ARGB32_Premultiplied);
    star.fill(Qt::transparent);
    row->starButton()->render(&star, {}, {}, QWidget::RenderFlags());
    EXPECT_EQ(star, [&] {
        QImage clear(star.size(), star.format());
        clear.fill(Qt::transparent);
        return clear;
    }());
}

// The row paints its ticker and its star: the frames of its flash hand
// neither their cell nor the star's button a paint of its own (each would
// cost Qt a painter and clipping on every frame, for nothing drawn).
TEST_F(StockRowTest, AFlashPaintsNoWidgetOfTheTickersCell)
{
    test::DesktopStoreScope store;
    StockRow row(quote("1.10"), {}, actions());
    showAlone(row);
    QWidget *cell = row.starButton()->parentWidget();
    ASSERT_NE(cell, &row);
    test::PaintCounts counter;
    for (QWidget *watched : {static_cast<QWidget *>(&row), cell, static_cast<QWidget *>(row.starButton())})
        counter.watch(watched);
    row.setQuote(quote("1.20"), {}, actions());
    for (int frame = 0; frame < 50; ++frame) {
        clock.advanceBy(16ms);
        QApplication::processEvents();
    }
    EXPECT_GT(counter.of(&row), 10) << "the flash's frames repaint the row";
    EXPECT_EQ(counter.of(cell), 0);
    EXPECT_EQ(counter.of(row.starButton()), 0);
}

// The row paints the logo too: a flash's frames hand neither the name's
// cell nor the logo a paint of its own, the logo shows as its own widget
// would paint it there, and a new logo (an image that arrived) shows at
// once.
TEST_F(StockRowTest, AFlashPaintsNoWidgetOfTheNamesCellAndTheRowShowsTheLogo)
{
    test::DesktopStoreScope store;
    StockQuote shown = quoteWithLogo("1.10", QStringLiteral("E"));
    StockRow row(shown, {}, actions());
    showAlone(row);
    auto *logo = row.findChild<FullDesktopInstrumentIcon *>();
    ASSERT_NE(logo, nullptr);
    QWidget *cell = logo->parentWidget();
    ASSERT_NE(cell, &row);
    ASSERT_FALSE(row.logoBox().isEmpty());
    test::PaintCounts counter;
    for (QWidget *watched : {static_cast<QWidget *>(&row), cell, static_cast<QWidget *>(logo)})
        counter.watch(watched);
    shown.price = Decimal::parse(QByteArrayView("1.20"));
    row.setQuote(shown, {}, actions());
    for (int frame = 0; frame < 50; ++frame) {
        clock.advanceBy(16ms);
        QApplication::processEvents();
    }
    EXPECT_GT(counter.of(&row), 10) << "the flash's frames repaint the row";
    EXPECT_EQ(counter.of(cell), 0);
    EXPECT_EQ(counter.of(logo), 0);

    // The logo's own paint, on the row's ground at rest.
    const auto ownPaint = [&row](const QString &text) {
        QWidget ground;
        makePanelGround(ground, row, row.logoBox().size());
        new FullDesktopInstrumentIcon(text, row.logoBox().width(), &ground);
        ground.show();
        QApplication::processEvents();
        return ground.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    EXPECT_TRUE(alike(onScreen(row).copy(row.logoBox()), ownPaint(QStringLiteral("E"))));
    shown.logo = QStringLiteral("U");
    row.setQuote(shown, {}, actions());
    QApplication::processEvents();
    EXPECT_TRUE(alike(onScreen(row).copy(row.logoBox()), ownPaint(QStringLiteral("U"))))
        << "the new logo shows in the row";
    EXPECT_FALSE(alike(ownPaint(QStringLiteral("E")), ownPaint(QStringLiteral("U"))));
}

// The row's cells paint nothing of their own: when the panel's columns
// change under a row of the same size (the name column going, coming
// back, the numbers widening), the row shows its new places at once.
TEST_F(StockRowTest, NewColumnsShowAtOnceThoughTheCellsPaintNothing)
{
    test::DesktopStoreScope store;
    StockQuote shown = quoteWithLogo("1.10", QStringLiteral("E"));
    StockRow row(shown, {}, actions());
    showAlone(row);
    const QMargins margins = row.layout()->contentsMargins();
    const WatchlistColumns fitted = WatchlistColumns::fit(row.width() - margins.left() - margins.right(),
                                                          row.tickerNeed(), row.priceNeed(), row.percentNeed());
    ASSERT_TRUE(fitted.showName);
    WatchlistColumns noName = fitted;
    noName.showName = false;
    WatchlistColumns wideNumbers = fitted;
    wideNumbers.price += 30;
    for (const auto &[name, columns] : {std::pair{"the name gone", noName}, std::pair{"the name back", fitted},
                                        std::pair{"the price wider", wideNumbers}}) {
        SCOPED_TRACE(name);
        row.setColumns(columns);
        // The row's layout, then its cells' (posted by the first), then the
        // frame.
        for (int turn = 0; turn < 3; ++turn)
            QApplication::processEvents();
        EXPECT_TRUE(alike(onScreen(row), row.grab().toImage().convertToFormat(QImage::Format_ARGB32)));
    }
}

// A docked panel's rows reach under its outline at both ends: a flash's
// frames leave out what the outline's ink hides, so the outline is not
// painted again on each, and the panel shows what a full repaint shows.
TEST_F(StockRowTest, AFlashInADockedPanelLeavesItsOutlineAlone)
{
    test::DesktopStoreScope store;
    QWidget window;
    window.resize(360, 200);
    auto *body = new QWidget;
    auto *row = new StockRow(quote("1.10"), {}, actions(), body);
    auto *frame = new DockPanelFrame({.title = QStringLiteral("Market"), .content = body}, {}, &window);
    frame->setGeometry(10, 10, 340, 180);
    window.show();
    QApplication::processEvents();
    row->setGeometry(0, 80, body->width(), StockRow::height);
    QApplication::processEvents();
    auto *outline = frame->outline();
    ASSERT_NE(outline, nullptr);
    test::PaintCounts counter;
    counter.watch(row);
    counter.watch(outline);
    row->setQuote(quote("1.20"), {}, actions());
    for (int frameAt = 0; frameAt < 50; ++frameAt) {
        clock.advanceBy(16ms);
        QApplication::processEvents();
        if (frameAt == 10) {
            ASSERT_TRUE(row->flashColor().has_value());
            const QImage partly = onScreen(window);
            window.repaint();
            EXPECT_TRUE(alike(partly, onScreen(window))) << "mid-flash, the panel looks as a full repaint paints it";
            counter.clear();
        }
    }
    EXPECT_GT(counter.of(row), 5) << "the rest of the flash's frames repaint the row";
    EXPECT_EQ(counter.of(outline), 0);
}

// A row is handed its quote at every tick: the star's tooltip is set
// again only when the row becomes a favourite or stops being one.
TEST_F(StockRowTest, QuotesSetTheStarsTooltipOnlyWhenTheFavouriteChanges)
{
    test::DesktopStoreScope store;
    StockRow row(quote("1.10"), {}, actions());
    struct TipChanges : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::ToolTipChange;
            return false;
        }
    } changes;
    row.starButton()->installEventFilter(&changes);
    const QString plain = row.starButton()->toolTip();
    for (const char *price : {"1.11", "1.12", "1.13"})
        row.setQuote(quote(price), {}, actions());
    EXPECT_EQ(changes.count, 0);
    row.setQuote(quote("1.14"), {.isFavorite = true}, actions());
    EXPECT_EQ(changes.count, 1);
    EXPECT_NE(row.starButton()->toolTip(), plain);
}

// A flash's frames repaint the row only when its tint changes. A row that
// flashed frame by frame paints exactly as a row that paints the same
// moment afresh, and a running flash goes on painting.
TEST_F(StockRowTest, AFlashedRowPaintsAsAFreshPaintOfTheSameMoment)
{
    test::DesktopStoreScope store;
    struct Case {
        const char *name;
        std::chrono::milliseconds at;
        std::function<void(StockRow &, StockRow::Actions)> change;
        bool flashing = true; // still, 80 ms later
    };
    const Case cases[] = {
        {"mid-flash, the roll over", 300ms, {}},
        {"after the flash", 900ms, {}, false},
        {"made a favourite mid-flash", 400ms,
         [](StockRow &row, StockRow::Actions acts) { row.setQuote(row.quote(), {.isFavorite = true}, std::move(acts)); }},
        {"moved down mid-flash", 700ms,
         [](StockRow &row, StockRow::Actions acts) { row.setQuote(quote("1.15"), {}, std::move(acts)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StockRow watched(quote("1.10"), {}, actions());
        StockRow fresh(quote("1.10"), {}, actions());
        for (StockRow *row : {&watched, &fresh})
            row->resize(300, StockRow::height);
        watched.show();
        QApplication::processEvents();
        watched.setQuote(quote("1.20"), {}, actions());
        fresh.setQuote(quote("1.20"), {}, actions());
        for (auto elapsed = 0ms; elapsed < c.at; elapsed += 16ms) {
            if (c.change && elapsed == 192ms) {
                c.change(watched, actions());
                c.change(fresh, actions());
            }
            clock.advanceBy(16ms);
            QApplication::processEvents();
        }
        // The fresh row paints for the first time now.
        fresh.show();
        QApplication::processEvents();
        const QImage shown = onScreen(watched);
        ASSERT_FALSE(shown.isNull());
        EXPECT_TRUE(alike(shown, onScreen(fresh))) << "the tint on screen is the moment's";

        test::PaintCounts counter;
        counter.watch(&watched);
        for (int frame = 0; frame < 5; ++frame) {
            clock.advanceBy(16ms);
            QApplication::processEvents();
        }
        if (c.flashing) {
            EXPECT_GT(counter.of(&watched), 0) << "the flash goes on";
        }
    }
}

// Rows whose prices moved a frame apart fade on the same frames, and only
// on the frames of a fade: a list of flashing rows leaves frames free
// instead of keeping the window painting on each.
TEST_F(StockRowTest, FlashesThatStartedApartStepOnTheSameFrames)
{
    test::DesktopStoreScope store;
    QWidget panel;
    panel.setAutoFillBackground(true);
    StockRow *rows[] = {new StockRow(quote("1.10"), {}, actions(), &panel),
                        new StockRow(quote("1.10"), {}, actions(), &panel)};
    panel.resize(300, 2 * StockRow::height);
    rows[1]->move(0, StockRow::height);
    for (StockRow *row : rows)
        row->resize(300, StockRow::height);
    panel.show();
    QApplication::processEvents();
    // Paints of a whole row: its tint's steps, not its rolling numbers'
    // cells (a roll ends on time, on a frame of its own).
    test::PaintCounts counter(true);
    for (StockRow *row : rows)
        counter.watch(row);
    // Which of the frames after both flashes began repainted a row.
    QList<int> paintedFrames;
    for (int frame = 0; frame < 50; ++frame) {
        if (frame < 2)
            rows[frame]->setQuote(quote(frame == 0 ? "1.20" : "1.05"), {}, actions());
        counter.clear();
        clock.advanceBy(16ms);
        QApplication::processEvents();
        if (frame >= 2 && counter.any())
            paintedFrames.append(frame);
    }
    for (StockRow *row : rows)
        EXPECT_FALSE(row->flashColor().has_value()) << "the flashes have ended";

    // A move shows from the flash's first step: the quote itself repaints
    // only the cells that changed, a new selection the whole row.
    counter.clear();
    rows[0]->setQuote(quote("1.30"), {}, actions());
    QApplication::processEvents();
    EXPECT_EQ(counter.of(rows[0]), 0);
    rows[0]->setQuote(quote("1.30"), {.selected = true}, actions());
    QApplication::processEvents();
    EXPECT_EQ(counter.of(rows[0]), 1);
    EXPECT_GT(paintedFrames.size(), 8) << "the fades still step";
    for (qsizetype i = 1; i < paintedFrames.size(); ++i)
        EXPECT_GE(paintedFrames[i] - paintedFrames[i - 1], int(DisplayFrames::strideOf(FramePace::fade)))
            << "frame " << paintedFrames[i];
}

// A price move rolls the row's numbers and flashes the row: both step on
// the frames of a fade, so the move paints the row on those frames only
// (no frame of the roll's own between them keeps the window painting),
// and the roll still ends on its text.
TEST_F(StockRowTest, APriceMovesRollAndFlashPaintOnlyOnTheFramesOfAFade)
{
    test::DesktopStoreScope store;
    StockRow row(fiveDecimalQuote(), {}, actions());
    showAlone(row);
    test::PaintCounts counter;
    counter.watch(&row);
    const StockQuote moved = movedFiveDecimalQuote();
    row.setQuote(moved, {}, actions());
    // What the quote itself changed paints at once; the motion comes after.
    QApplication::processEvents();
    const auto fadeStride = DisplayFrames::strideOf(FramePace::fade);
    QList<quint64> offFrames;
    int paintedFrames = 0;
    for (int frame = 0; frame < 50; ++frame) {
        counter.clear();
        clock.advanceBy(16ms);
        QApplication::processEvents();
        if (!counter.any())
            continue;
        ++paintedFrames;
        if (Clock::current().displayFrame() % fadeStride != 0)
            offFrames.append(Clock::current().displayFrame());
    }
    EXPECT_GT(paintedFrames, 5) << "the flash and the roll still step";
    EXPECT_TRUE(offFrames.isEmpty()) << "painted between the frames of a fade, " << offFrames.size() << " times";
    EXPECT_FALSE(row.priceRoll().isRolling());
    EXPECT_EQ(row.priceRoll().shownText(), moved.formattedPrice());
}

// The row paints its flash as one opaque fill: the ground with the tint
// mixed in must show what the tint painted over the ground shows, in both
// schemes' grounds, at the faintest, usual and strongest tints.
TEST(StockRowTint, TheTintMixedIntoTheGroundShowsAsTheTintPaintedOverIt)
{
    struct Case {
        QRgb ground;
        QRgb tint;
        int alpha;
    };
    const Case cases[] = {
        {0xFF0F1B2A, 0xFF16C784, 1},   {0xFF0F1B2A, 0xFF16C784, 43},  {0xFF13243A, 0xFFEA3943, 21},
        {0xFFFFFFFF, 0xFF16C784, 43},  {0xFFE5F2FC, 0xFFEA3943, 90},  {0xFFFFFFFF, 0xFFEA3943, 254},
        {0xFF000000, 0xFFFFFFFF, 128}, {0xFFFFFFFF, 0xFF000000, 255},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::number(c.ground, 16).toStdString() + " / " + std::to_string(c.alpha));
        QImage painted(4, 4, QImage::Format_ARGB32_Premultiplied);
        painted.fill(QColor::fromRgba(c.ground));
        QColor overlay = QColor::fromRgba(c.tint);
        overlay.setAlpha(c.alpha);
        QPainter(&painted).fillRect(painted.rect(), overlay);
        QImage mixed(painted.size(), painted.format());
        mixed.fill(tintedGround(QColor::fromRgba(c.ground), QColor::fromRgba(c.tint), c.alpha));
        EXPECT_TRUE(alike(painted.convertToFormat(QImage::Format_ARGB32), mixed.convertToFormat(QImage::Format_ARGB32)))
            << std::hex << painted.pixel(0, 0) << " against " << mixed.pixel(0, 0);
    }
}

TEST_F(StockRowTest, APriceMoveFlashesInItsDirection)
{
    // A flash reads its strength from the store as it starts.
    test::DesktopStoreScope store;
    StockRow row(quote("1.10"), {}, actions());
    EXPECT_FALSE(row.flashColor().has_value());
    row.setQuote(quote("1.20"), {}, actions());
    ASSERT_TRUE(row.flashColor().has_value());
    const QColor up = *row.flashColor();
    row.setQuote(quote("1.15"), {}, actions());
    ASSERT_TRUE(row.flashColor().has_value());
    EXPECT_NE(*row.flashColor(), up);
    row.setQuote(quote("1.15"), {.selected = true}, actions());
    EXPECT_NE(*row.flashColor(), up) << "an unchanged price starts no flash";
}

} // namespace
} // namespace tavrin
