#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/data_line.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/table_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/table_text.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/section_tabs.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_tabs.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/full_desktop_positions_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_detail_strip.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_funds_view.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_row.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_table.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_table_header.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/editable_stop_value.h"
#include "app/data/model/market/market_quote_item.h"
#include "app/data/model/trade/ws_profit_float_response.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "app/widgets/theme/theme_scope.h"
#include "support/fade_under_way.h"
#include "support/paint_counts.h"
#include "theme/app_theme_builder.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using Tabs = PositionsPanelTabs;

OrderItemDTO row(const char *id, qint64 orderType)
{
    OrderItemDTO item;
    item.orderId = OrderId(QString::fromLatin1(id));
    item.ticker = u"EURUSD"_s;
    item.marketType = MarketTypeEnum::forex;
    item.orderType = WireEnum<OrderTypeEnum>(orderType);
    item.orderSide = OrderSideEnum::buy;
    item.qty = Quantity(Decimal::fromInt64(2));
    item.stopProfit = Price::parse(u"1.2");
    return item;
}

// The panel over answers that come at once: one position, one pending
// order, one fill and a wallet with a floating loss.
class FullDesktopPositionsPanelTest : public ::testing::Test {
protected:
    FullDesktopPositionsPanelTest() { open({row("P1", 0), row("L1", 1)}, QSize(900, 400)); }

    // A fresh panel over these holding orders, one fill and the wallet.
    void open(const QList<OrderItemDTO> &holdings, QSize size)
    {
        panel.reset();
        coin.set(CoinType::usdt);
        menu.set({u"forex"_s});
        PositionsPanelServices services;
        const auto list = [](QList<OrderItemDTO> items) {
            return [items](PositionsPanelServices::OrderPage page) -> QCoro::Task<PositionsPanelServices::OrderList> {
                QList<OrderItemDTO> shown;
                for (const OrderItemDTO &item : items) {
                    if (!page.query.orderType || wireOf(item.orderType) == page.query.orderType)
                        shown.append(item);
                }
                co_return PositionsPanelServices::OrderList{0, {shown.size(), shown}, QString()};
            };
        };
        services.holdingOrders = list(holdings);
        services.tradeHistory = list({row("F1", 0)});
        services.spotWallet = []() -> QCoro::Task<ApiBaseResponseModel<WalletDetailVO>> {
            WalletDetailVO wallet;
            wallet.amount = Money(Decimal::fromInt64(1234), Coin::usdt());
            wallet.floatingPnl = Money(Decimal::parse(QByteArrayView("-5")), Coin::usdt());
            co_return ApiBaseResponseModel<WalletDetailVO>{0, wallet, QString()};
        };
        services.cancelOrder = [this](OrderLimitCancelDTO body) -> QCoro::Task<PositionsPanelServices::Accepted> {
            cancelled.append(textOr(body.orderId));
            co_return PositionsPanelServices::Accepted{0, true, QString()};
        };
        services.coinType = &coin;
        services.walletFloat = &floats;
        services.marketMenu = &menu;
        services.coinNickname = [](CoinTypeEnum) { return u"USDT"_s; };
        panel = std::make_unique<FullDesktopPositionsPanel>(std::move(services), FullDesktopPositionsPanel::Hooks{});
        panel->resize(size);
        clock.runPending();
    }

    void select(const QString &tab)
    {
        panel->state().selectTab(tab);
        clock.runPending();
    }

    // Floating profits of the position pushed one after another, each
    // followed by the frames of its roll.
    void pushProfits(std::initializer_list<const char *> profits)
    {
        for (const char *profit : profits) {
            WsProfitFloatResponse push;
            push.orderId = OrderId(u"P1"_s);
            push.profitFloat = Money(Decimal::parse(QByteArrayView(profit)), Coin());
            panel->state().onProfitFloat(push);
            for (int frame = 0; frame < 20; ++frame) {
                clock.advanceBy(std::chrono::milliseconds(16));
                QCoreApplication::processEvents();
            }
        }
    }

    VirtualClock clock;
    Clock::Override useClock{clock};
    Observable<CoinType> coin;
    Observable<QStringList> menu;
    Observable<std::shared_ptr<const WsProfitFloatResponse>> floats;
    std::unique_ptr<FullDesktopPositionsPanel> panel;
    QStringList cancelled;
};

// Which controls each tab's rows offer, and their menus.
TEST_F(FullDesktopPositionsPanelTest, RowsOfferTheActionsOfTheirTab)
{
    ASSERT_EQ(panel->table()->rows().size(), 1);
    PositionOrderRow *position = panel->table()->rows()[0];
    EXPECT_EQ(position->menuEntries(),
              (QStringList{u"edit-stop-loss"_s, u"edit-take-profit"_s, QString(), u"close-position"_s}));
    const QList<EditableStopValue *> stops = position->findChildren<EditableStopValue *>();
    ASSERT_EQ(stops.size(), 2);
    EXPECT_TRUE(stops[0]->offersSetting()) << "no stop loss: the cell offers to set one";
    EXPECT_EQ(stops[1]->shownText(), u"1.2"_s);
    const QList<QPushButton *> buttons = position->findChildren<QPushButton *>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), fullDesktopText(u"平仓"_s));

    select(Tabs::openOrders);
    ASSERT_EQ(panel->table()->rows().size(), 1);
    EXPECT_EQ(panel->table()->rows()[0]->menuEntries(), (QStringList{u"toggle-details"_s, QString(), u"cancel-order"_s}));
    EXPECT_TRUE(panel->table()->findChildren<PositionDetailStrip *>().isEmpty());
    panel->table()->rows()[0]->choose(u"toggle-details"_s);
    EXPECT_EQ(panel->table()->findChildren<PositionDetailStrip *>().size(), 1);

    select(Tabs::fillHistory);
    ASSERT_EQ(panel->table()->rows().size(), 1);
    EXPECT_TRUE(panel->table()->rows()[0]->menuEntries().isEmpty()) << "fills have no menu";
    EXPECT_TRUE(panel->marketRow()->isVisibleTo(panel.get()));
}

// The pending order's own controls: a tap on the row opens its detail strip,
// whose button cancels the order. Each rebuilds the table from inside the
// press on the widget it replaces.
TEST_F(FullDesktopPositionsPanelTest, ATapOpensThePendingOrdersStripWhoseButtonCancelsIt)
{
    open({row("P1", 0), row("L1", 1), row("L2", 1)}, QSize(900, 400));
    panel->show();
    select(Tabs::openOrders);
    ASSERT_EQ(panel->table()->rows().size(), 2);
    QTest::mouseClick(panel->table()->rows()[0], Qt::LeftButton);
    QCoreApplication::processEvents();
    const QList<PositionDetailStrip *> strips = panel->table()->findChildren<PositionDetailStrip *>();
    ASSERT_EQ(strips.size(), 1);
    ASSERT_TRUE(strips[0]->isVisibleTo(panel.get()));
    QPushButton *cancel = strips[0]->findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), fullDesktopText(u"撤销委托"_s));
    QTest::mouseClick(cancel, Qt::LeftButton);
    clock.runPending();
    QCoreApplication::processEvents();
    EXPECT_EQ(cancelled, QStringList{u"L1"_s});
    EXPECT_TRUE(panel->table()->findChildren<PositionDetailStrip *>().isEmpty());
}

// A reload empties the table first; the same rows coming back are shown
// again, not a blank table under a caption that counts them.
TEST_F(FullDesktopPositionsPanelTest, AReloadThatBringsBackTheSameRowsShowsThem)
{
    select(Tabs::openOrders);
    ASSERT_EQ(panel->table()->rows().size(), 1);
    startDetached(panel->state().loadTab(), u"reload"_s);
    clock.runPending();
    ASSERT_EQ(panel->state().orderRows().size(), 1);
    EXPECT_EQ(panel->table()->rows().size(), 1);
    EXPECT_EQ(panel->state().tabCaption(Tabs::openOrders), fullDesktopText(Tabs::openOrders) + u" (1)"_s);
}

TEST_F(FullDesktopPositionsPanelTest, FundsShowTheWalletInTheCoinWithoutTheMarketRow)
{
    select(Tabs::funds);
    EXPECT_FALSE(panel->marketRow()->isVisibleTo(panel.get()));
    const QList<DataLine *> &lines = panel->funds()->lines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0]->value()->source(), u"1,234.00 USDT"_s);
    EXPECT_EQ(lines[3]->value()->source(), u"0.00 USDT"_s);
    EXPECT_EQ(lines[4]->value()->source(), u"-5.00 USDT"_s);
}

// The available balance counts the floating profit, and both follow the
// server's pushes, as the risk monitor's do: 1,234 with -5 floating.
TEST_F(FullDesktopPositionsPanelTest, FundsFollowThePushedFloatingProfit)
{
    select(Tabs::funds);
    const QList<DataLine *> &lines = panel->funds()->lines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1]->value()->source(), u"1,229.00 USDT"_s);
    auto pushed = std::make_shared<WsProfitFloatResponse>();
    pushed->usdtFloat = Money(Decimal::parse(QByteArrayView("12.5")), Coin::usdt());
    floats = std::shared_ptr<const WsProfitFloatResponse>(pushed);
    EXPECT_EQ(lines[1]->value()->source(), u"1,246.50 USDT"_s);
    EXPECT_EQ(lines[4]->value()->source(), u"12.50 USDT"_s);
    EXPECT_EQ(lines[0]->value()->source(), u"1,234.00 USDT"_s);
}

// A panel of a hidden destination does no work per push: its window is
// shown but it is not, so the funds lines keep what they showed and catch
// up at once when the panel is shown again.
TEST_F(FullDesktopPositionsPanelTest, AHiddenPanelInAShownWindowCatchesUpWhenShown)
{
    select(Tabs::funds);
    QWidget window;
    panel->setParent(&window);
    window.show();
    panel->hide();
    const QList<DataLine *> &lines = panel->funds()->lines();
    ASSERT_EQ(lines.size(), 5);
    auto pushed = std::make_shared<WsProfitFloatResponse>();
    pushed->usdtFloat = Money(Decimal::parse(QByteArrayView("12.5")), Coin::usdt());
    floats = std::shared_ptr<const WsProfitFloatResponse>(pushed);
    EXPECT_EQ(lines[4]->value()->source(), u"-5.00 USDT"_s) << "refreshed while hidden";
    panel->show();
    EXPECT_EQ(lines[4]->value()->source(), u"12.50 USDT"_s);
    panel->setParent(nullptr);
}

TEST_F(FullDesktopPositionsPanelTest, AnEmptyTabNamesItselfAndItsEmptiness)
{
    select(Tabs::todayFills);
    EXPECT_TRUE(panel->table()->rows().isEmpty());
    EXPECT_EQ(panel->table()->placeholder(),
              fullDesktopText(Tabs::todayFills) + u" · "_s + fullDesktopText(u"暂无数据"_s));
}

// Positions with long numbers in a panel narrower than their columns:
// every column keeps its widest text, the rows scroll sideways under a
// header that keeps each label over its cells and stops where the rows'
// vertical scroll bar begins. Without rows the labels share the width.
TEST_F(FullDesktopPositionsPanelTest, NarrowPanelsScrollWholeColumnsWithTheirHeader)
{
    QList<OrderItemDTO> holdings;
    for (int i = 0; i < 14; ++i) {
        OrderItemDTO item = row(QByteArray("P" + QByteArray::number(i)).constData(), 0);
        item.tickerName = u"Euro / US Dollar Spot"_s;
        item.qty = Quantity::parse(u"12345.678");
        item.price = Price::parse(u"43021.123456");
        item.totalAmount = Money(Decimal::parse(QByteArrayView("531117000.75")), Coin());
        item.profit = Money(Decimal::parse(QByteArrayView("-1234567.8912")), Coin());
        item.stopLose = Price::parse(u"43000.12345");
        item.gmtOpen = 1'700'000'000'000;
        holdings.append(item);
    }
    open(holdings, QSize(460, 300));
    panel->show();
    QCoreApplication::processEvents();
    PositionOrderTable *table = panel->table();
    ASSERT_EQ(table->rows().size(), 14);
    QScrollBar *sideways = table->scrollArea()->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0) << "the columns are wider than the panel";
    ASSERT_TRUE(table->scrollArea()->verticalScrollBar()->isVisible());

    const QList<TableLabel *> &labels = table->header()->labels();
    const auto checkColumns = [&](const char *when) {
        SCOPED_TRACE(when);
        for (const PositionOrderRow *line : table->rows()) {
            ASSERT_EQ(line->cells().size(), labels.size());
            for (qsizetype i = 0; i < labels.size(); ++i) {
                SCOPED_TRACE(labels[i]->text().toStdString());
                const QWidget *cell = line->cells()[i];
                EXPECT_GE(cell->width(), cell->sizeHint().width()) << "the cell's text is whole";
                EXPECT_GE(labels[i]->width(), labels[i]->sizeHint().width()) << "the label is whole";
                EXPECT_EQ(labels[i]->mapTo(table, QPoint()).x(), cell->mapTo(table, QPoint()).x());
                EXPECT_EQ(labels[i]->width(), cell->width());
            }
        }
    };
    // The close column stays in sight, over the columns scrolled beneath it.
    const QWidget *viewport = table->scrollArea()->viewport();
    const auto checkCloseInSight = [&](const char *when) {
        SCOPED_TRACE(when);
        for (const PositionOrderRow *line : table->rows()) {
            const QWidget *close = line->cells().last();
            const int left = close->mapTo(viewport, QPoint()).x();
            EXPECT_GE(left, 0);
            EXPECT_LE(left + close->width(), viewport->width() - PositionOrderRow::cellMargin)
                << "the pinned cell keeps the row's end margin";
        }
        const int labelLeft = labels.last()->mapTo(table, QPoint()).x() - viewport->mapTo(table, QPoint()).x();
        EXPECT_GE(labelLeft, 0);
        EXPECT_LE(labelLeft + labels.last()->width(), viewport->width() - PositionOrderRow::cellMargin)
            << "the pinned label keeps the row's end margin";
    };
    // Nor does anything scrolled beneath show in the end margin beside it.
    const auto checkMarginCovered = [&](const char *when) {
        SCOPED_TRACE(when);
        const QImage shown = table->scrollArea()->viewport()->grab().toImage();
        for (const PositionOrderRow *line : table->rows()) {
            const QWidget *close = line->cells().last();
            const QRect cell(close->mapTo(viewport, QPoint()), close->size());
            if (cell.bottom() >= shown.height())
                continue;
            const QRgb ground = shown.pixel(cell.left(), cell.center().y());
            for (int x = cell.right() + 1; x < viewport->width(); ++x)
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    ASSERT_EQ(shown.pixel(x, y), ground) << "at " << x << ", " << y;
        }
    };
    checkColumns("at the start");
    checkCloseInSight("at the start");
    for (const int quarter : {1, 2, 3}) {
        sideways->setValue(sideways->maximum() * quarter / 4);
        checkMarginCovered("scrolled part way");
    }
    sideways->setValue(sideways->maximum() / 2);
    checkCloseInSight("half way");
    sideways->setValue(sideways->maximum());
    checkColumns("scrolled to the end");
    checkCloseInSight("scrolled to the end");
    EXPECT_EQ(table->header()->visiblePart()->width(), table->scrollArea()->viewport()->width());
    EXPECT_LT(table->header()->visiblePart()->width(), table->header()->width()) << "room for the scroll bar";

    // A busy row shows the turning mark in place of the button: the close
    // column keeps the button's width.
    PositionOrderRow *first = table->rows()[0];
    const int closeWidth = first->naturalWidths().last();
    PositionRowInputs busy = first->inputs();
    busy.busy = true;
    busy.livePrice = Decimal::parse(QByteArrayView("43022.5"));
    first->setInputs(busy);
    EXPECT_EQ(first->naturalWidths().last(), closeWidth);

    panel->resize(300, 300);
    select(Tabs::todayFills);
    QCoreApplication::processEvents();
    ASSERT_TRUE(table->rows().isEmpty());
    EXPECT_EQ(table->header()->strip()->width(), table->header()->width());
    EXPECT_LE(labels.last()->geometry().right(), table->header()->width());
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](const TableLabel *label) { return label->width() < label->sizeHint().width(); }))
        << "the labels elide rather than scroll";
}

// A floating profit rolls at every push: its number paints the row's
// ground under it, so its frames repaint the number alone, not the row,
// the table, its scroll area and the panel surface beneath; and the row
// shows what it shows with see-through texts over the row's own paint,
// selected or not, in both schemes.
TEST_F(FullDesktopPositionsPanelTest, ARollingProfitRepaintsItsNumberAloneAndShowsAsOverTheRowsOwnGround)
{
    QWidget window;
    panel->setParent(&window);
    window.resize(panel->size());
    window.show();
    const auto detach = qScopeGuard([this] { panel->setParent(nullptr); });
    // A profit in the tone it keeps: a new tone puts a fresh number in place.
    pushProfits({"1.15"});
    ASSERT_EQ(panel->table()->rows().size(), 1);
    PositionOrderRow *line = panel->table()->rows().first();
    test::PaintCounts counter;
    QList<QWidget *> beneath;
    for (QWidget *up = line; up; up = up->parentWidget()) {
        beneath.append(up);
        counter.watch(up);
    }
    const QList<TableText *> texts = line->findChildren<TableText *>();
    for (TableText *text : texts) {
        beneath.append(text);
        counter.watch(text);
        counter.watch(text->number());
    }
    // A stop that stays is not painted again.
    const QList<EditableStopValue *> stops = line->findChildren<EditableStopValue *>();
    ASSERT_FALSE(stops.isEmpty());
    test::PaintCounts wholeStop(true);
    for (EditableStopValue *stop : stops)
        wholeStop.watch(stop);
    pushProfits({"7.35", "2.85"});
    EXPECT_GT(std::count_if(texts.begin(), texts.end(), [&](TableText *text) { return counter.of(text->number()) > 2; }),
              0)
        << "the profit rolled";
    for (EditableStopValue *stop : stops)
        EXPECT_EQ(wholeStop.of(stop), 0);
    for (const QWidget *up : beneath)
        EXPECT_EQ(counter.of(up), 0) << up->metaObject()->className();

    const auto onScreen = [&] { return static_cast<QImage *>(window.backingStore()->paintDevice())->copy(); };
    for (const Brightness scheme : {Brightness::dark, Brightness::light}) {
        ThemeScope::setTheme(&window, buildAppTheme(scheme));
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(testing::Message() << (scheme == Brightness::light ? "light" : "dark")
                                            << (selected ? ", selected" : ""));
            PositionRowInputs inputs = line->inputs();
            inputs.selected = selected;
            inputs.liveProfit = Money(Decimal::parse(QByteArrayView(selected ? "3.25" : "4.75")), Coin());
            line->setInputs(inputs);
            for (int frame = 0; frame < 20; ++frame) {
                clock.advanceBy(std::chrono::milliseconds(16));
                QCoreApplication::processEvents();
            }
            ASSERT_EQ(line->inputs().selected, selected);
            const QImage rolled = onScreen();
            for (TableText *text : texts)
                text->number()->setGround({});
            window.repaint();
            EXPECT_EQ(rolled, onScreen()) << "the texts' own ground shows otherwise than the row's";
            // A change of the selection gives the texts their ground again.
            inputs.selected = !selected;
            line->setInputs(inputs);
        }
    }
}

// Live profits refresh the table at every push; the columns keep their
// widths until a value needs more room, and then cells and labels widen
// together.
TEST_F(FullDesktopPositionsPanelTest, ALiveProfitThatNeedsMoreRoomWidensItsColumnWithItsLabel)
{
    panel->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(panel->state().selectedTab(), Tabs::positions);
    PositionOrderTable *table = panel->table();
    ASSERT_EQ(table->rows().size(), 1);
    const QList<TableLabel *> &labels = table->header()->labels();
    const auto widths = [&] {
        QList<int> shown;
        for (const TableLabel *label : labels)
            shown.append(label->width());
        return shown;
    };
    struct Case {
        const char *profit;
        bool wider;
    };
    const Case cases[] = {{"1.1", false}, {"-98765432109.25", true}, {"-98765432109.24", false}};
    QList<int> before = widths();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.profit);
        WsProfitFloatResponse push;
        push.orderId = OrderId(u"P1"_s);
        push.profitFloat = Money(Decimal::parse(QByteArrayView(c.profit)), Coin());
        panel->state().onProfitFloat(push);
        clock.runPending();
        QCoreApplication::processEvents();
        const QList<int> after = widths();
        EXPECT_EQ(after != before, c.wider);
        const PositionOrderRow *line = table->rows().first();
        ASSERT_EQ(line->cells().size(), labels.size());
        for (qsizetype i = 0; i < labels.size(); ++i) {
            EXPECT_GE(line->cells()[i]->width(), line->cells()[i]->sizeHint().width()) << i;
            EXPECT_EQ(labels[i]->width(), line->cells()[i]->width()) << i;
        }
        before = after;
    }
}

// The table measures a row's cells at every live profit: a stop that stays
// is measured no more.
TEST_F(FullDesktopPositionsPanelTest, LiveProfitsMeasureNoStopThatStays)
{
    panel->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(panel->table()->rows().size(), 1);
    const QList<EditableStopValue *> stops = panel->table()->rows().first()->findChildren<EditableStopValue *>();
    ASSERT_FALSE(stops.isEmpty());
    QList<int> before;
    for (const EditableStopValue *stop : stops)
        before.append(stop->measurements());
    pushProfits({"1.10", "17.35", "-2.80"});
    for (qsizetype i = 0; i < stops.size(); ++i)
        EXPECT_EQ(stops[i]->measurements(), before[i]) << i;
}

// A push hands only the cells it changed their value; after a change of
// scheme the next one hands every cell the scheme's tones, the direction
// that stays too.
TEST_F(FullDesktopPositionsPanelTest, AfterASchemeChangeTheNextPushGivesEveryCellItsTone)
{
    QWidget window;
    panel->setParent(&window);
    window.show();
    ThemeScope::setTheme(&window, buildAppTheme(Brightness::dark));
    pushProfits({"1.50"});
    ASSERT_EQ(panel->table()->rows().size(), 1);
    const PositionOrderRow *line = panel->table()->rows().first();
    const auto *direction = static_cast<const TableText *>(line->cells().at(2));
    const QColor dark = TradeDeskPalette::gain(line);
    EXPECT_EQ(direction->shownColor(), dark);

    ThemeScope::setTheme(&window, buildAppTheme(Brightness::light));
    ASSERT_NE(TradeDeskPalette::gain(line), dark);
    pushProfits({"2.50"});
    EXPECT_EQ(direction->shownColor(), TradeDeskPalette::gain(line));
    EXPECT_EQ(static_cast<const TableText *>(line->cells().at(7))->shownColor(), TradeDeskPalette::gain(line));
    panel->setParent(nullptr);
}

// While something fades, a tick's live figures (its quotes, which wait for
// a frame of slow motion, and its pushed profits, which come one order at
// a time) show in the row once, on the fade's next frame, in a window
// frame the fade paints anyway; with nothing moving a pushed profit shows
// at once, and while the fade moves a tap on a pending order opens its
// strip at once.
TEST_F(FullDesktopPositionsPanelTest, LiveFiguresWhileAFadeMovesShowOnceOnTheFadesNextFrame)
{
    panel->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(panel->table()->rows().size(), 1);
    const auto shown = [&](int column) {
        return static_cast<const TableText *>(panel->table()->rows().first()->cells().at(column))->text();
    };
    const auto pushProfit = [&](const char *profit) {
        WsProfitFloatResponse push;
        push.orderId = OrderId(u"P1"_s);
        push.profitFloat = Money(Decimal::parse(QByteArrayView(profit)), Coin());
        panel->state().onProfitFloat(push);
    };
    const auto pushQuote = [&](const char *ask) {
        MarketQuoteItem quote;
        quote.marketType = MarketTypeEnum::forex;
        quote.ticker = u"EURUSD"_s;
        quote.ask = Decimal::parse(QByteArrayView(ask));
        panel->state().onPositionQuote(quote);
    };
    const auto rest = [&] {
        clock.advanceBy(std::chrono::milliseconds(1000));
        QCoreApplication::processEvents();
    };
    constexpr int livePrice = 6;
    constexpr int profit = 7;

    rest();
    pushProfit("3.25");
    EXPECT_EQ(shown(profit), u"3.25"_s) << "nothing moving: at once";
    rest();

    struct Source {
        const char *name;
        std::function<void(const char *)> push;
        int column;
        const char *values[3];
        QString last;
    };
    const Source sources[] = {
        {"quotes", pushQuote, livePrice, {"1.11", "1.12", "1.13"}, u"1.13"_s},
        {"profits", pushProfit, profit, {"4.15", "4.25", "4.35"}, u"4.35"_s},
    };
    for (const Source &source : sources) {
        SCOPED_TRACE(source.name);
        std::optional<test::FadeUnderWay> fade(clock);
        const QString before = shown(source.column);
        QStringList between;
        for (const char *value : source.values) {
            source.push(value);
            clock.advanceBy(std::chrono::milliseconds(3));
            QCoreApplication::processEvents();
            between.append(shown(source.column));
        }
        EXPECT_EQ(between, QStringList(3, before)) << "shown between the fade's frames";
        const quint64 frame = fade->stepUntil([&] { return shown(source.column) != before; });
        EXPECT_TRUE(test::FadeUnderWay::isFadeFrame(frame)) << "frame " << frame;
        EXPECT_EQ(shown(source.column), source.last);
        fade.reset();
        rest();
    }

    select(Tabs::openOrders);
    ASSERT_EQ(panel->table()->rows().size(), 1);
    test::FadeUnderWay fade(clock);
    panel->table()->rows().first()->choose(u"toggle-details"_s);
    EXPECT_EQ(panel->table()->findChildren<PositionDetailStrip *>().size(), 1);
}

// A stop's width is kept between the measures of its row at each live
// price: a new stop, "—" (shown as the offer to set one) and a new font
// each give the width of what the cell then shows.
TEST(EditableStopValueTest, ItsSizeFollowsTheShownTextAndTheFont)
{
    EditableStopValue stop(u"1.10250"_s, {});
    const auto expected = [&stop] {
        const QFontMetrics metrics(stop.font());
        return QSize(metrics.horizontalAdvance(stop.shownText()) + 5, metrics.height() + 4);
    };
    EXPECT_EQ(stop.sizeHint(), expected());
    for (const QString &value : {u"1.1"_s, u"—"_s, u"1.10250"_s}) {
        stop.setValue(value);
        EXPECT_EQ(stop.sizeHint(), expected()) << value.toStdString();
    }
    QFont larger = stop.font();
    larger.setPixelSize(larger.pixelSize() * 2);
    const QSize before = stop.sizeHint();
    stop.setFont(larger);
    EXPECT_EQ(stop.sizeHint(), expected());
    EXPECT_GT(stop.sizeHint().width(), before.width());
}

} // namespace
} // namespace tavrin
