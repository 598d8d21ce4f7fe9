#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor_fixture.h"

#include "app/events/trade_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/utils/event_bus/event_bus.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// A close whose answer never comes: the dialog cannot be left while it
// waits and the position's button reads "待确认"; once the request times
// out the outcome is open and only "关闭" is left, until the account shows
// the close.
class QuantMonitorCloseTimeoutTest : public test::QuantRunMonitorFixture {};

TEST_F(QuantMonitorCloseTimeoutTest, ATimedOutCloseLeavesThePositionPendingUntilTheAccountShowsIt)
{
    OrderItemDTO held;
    ASSERT_NO_FATAL_FAILURE(openFirstCloseDialog(held));
    QuantMonitorPositions &positions = dashboard()->runMonitor().positions();
    const QString orderId = held.orderId->text();
    const QString button = u"quant-monitor-close-"_s + orderId;
    QLineEdit *quantity = waitFor<QLineEdit>(u"quant-monitor-close-quantity"_s);
    ASSERT_NE(quantity, nullptr);

    // The back end carries the close out and keeps its answer back.
    backend.orderControls().nextOrderReply = BackendResponse::Delivery::hold;
    ASSERT_TRUE(click(u"quant-monitor-confirm-close"_s));
    ASSERT_TRUE(frameUntil([&] { return backend.heldReplyCount() == 1; }));
    auto *confirm = named<QPushButton>(u"quant-monitor-confirm-close"_s);
    auto *dismiss = named<QPushButton>(u"quant-monitor-close-dismiss"_s);
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(dismiss, nullptr);
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_FALSE(dismiss->isEnabled());
    EXPECT_FALSE(quantity->isEnabled());
    QTest::keyClick(openDialog(), Qt::Key_Escape);
    settle();
    EXPECT_NE(openDialog(), nullptr) << "a close under way keeps its dialog";
    auto *row = waitFor<QToolButton>(button);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(), fullDesktopText(u"待确认"_s));
    EXPECT_FALSE(row->isEnabled());

    // The request times out on the clock.
    auto *failure = named<QLabel>(u"quant-monitor-close-error"_s);
    ASSERT_TRUE(frameUntil([&] {
        clock.advanceBy(std::chrono::seconds(1));
        return (failure = named<QLabel>(u"quant-monitor-close-error"_s)) != nullptr;
    }));
    EXPECT_EQ(failure->text(), fullDesktopText(u"平仓结果尚未确认，请核对持仓后再操作。"_s));
    EXPECT_EQ(named(u"quant-monitor-confirm-close"_s), nullptr);
    EXPECT_EQ(named(u"quant-monitor-close-quantity"_s), nullptr);
    EXPECT_EQ(named(u"quant-monitor-close-status"_s), nullptr);
    EXPECT_TRUE(dismiss->isEnabled());
    EXPECT_EQ(dismiss->text(), fullDesktopText(u"关闭"_s));
    ASSERT_TRUE(click(u"quant-monitor-close-dismiss"_s));
    ASSERT_TRUE(frameUntil([&] { return !openDialog(); }));

    // The reload that follows finds the close carried out: the position is
    // gone and nothing waits any more.
    ASSERT_TRUE(frameUntil([&] { return !positions.closing(OrderId(orderId)) && named(button) == nullptr; }));
    backend.releaseHeldReplies();
}

// What the close dialog shows in each of its states: the quantity field
// and the confirm button while it can be edited, the status line once the
// close is taken, the failure line, and the dismiss button's label.
struct CloseDialogLook {
    bool editing = true;
    QString status, failure, dismiss;
    bool operator==(const CloseDialogLook &) const = default;
};

void PrintTo(const CloseDialogLook &look, std::ostream *out)
{
    *out << (look.editing ? "editing" : "submitted") << " / " << look.status.toStdString() << " / "
         << look.failure.toStdString() << " / " << look.dismiss.toStdString();
}

class QuantMonitorCloseStatesTest : public test::QuantRunMonitorFixture {
protected:
    QuantMonitorCloseStatesTest() = default;
    explicit QuantMonitorCloseStatesTest(BackendSettings settings) : QuantRunMonitorFixture(std::move(settings)) {}

    CloseDialogLook look()
    {
        CloseDialogLook seen;
        auto *quantity = named<QLineEdit>(u"quant-monitor-close-quantity"_s);
        auto *confirm = named<QPushButton>(u"quant-monitor-confirm-close"_s);
        seen.editing = quantity && quantity->isEnabled() && confirm && confirm->isEnabled();
        if (auto *status = named<QLabel>(u"quant-monitor-close-status"_s))
            seen.status = status->text();
        if (auto *failure = named<QLabel>(u"quant-monitor-close-error"_s))
            seen.failure = failure->text();
        if (auto *dismiss = named<QPushButton>(u"quant-monitor-close-dismiss"_s))
            seen.dismiss = dismiss->text();
        return seen;
    }
};

// A close the venue refuses goes back to editing with the venue's own
// words, and the same dialog can then close a part that it takes.
TEST_F(QuantMonitorCloseStatesTest, ARefusedCloseGoesBackToEditingAndATakenOneIsConfirmed)
{
    ASSERT_NO_FATAL_FAILURE(openRunMonitor({1280, 800}));
    ASSERT_NO_FATAL_FAILURE(chooseAccount(u"100"_s));
    QuantMonitorPositions &positions = dashboard()->runMonitor().positions();
    ASSERT_TRUE(frameUntil([&] { return !positions.positions().isEmpty(); }));
    // A holding of more than one step, so that a part of it can close.
    std::optional<OrderItemDTO> held;
    for (const OrderItemDTO &each : positions.positions()) {
        if (each.qty && each.qty->decimal() > Decimal::fromInt64(1))
            held = each;
    }
    ASSERT_TRUE(held.has_value());
    const QString orderId = held->orderId->text();
    ASSERT_TRUE(click(u"quant-monitor-close-"_s + orderId));
    QLineEdit *quantity = waitFor<QLineEdit>(u"quant-monitor-close-quantity"_s);
    ASSERT_NE(quantity, nullptr);
    const QString cancel = fullDesktopText(u"取消"_s);
    EXPECT_EQ(look(), (CloseDialogLook{true, {}, {}, cancel}));

    // Finer than the product's quantity step: the terminal sends it, the
    // venue refuses it, and its reason shows as it came.
    const QString tooFine = u"0.000000001"_s;
    quantity->setText(tooFine);
    ASSERT_TRUE(click(u"quant-monitor-confirm-close"_s));
    ASSERT_TRUE(frameUntil([&] { return !look().failure.isEmpty() && look().editing; })) << testing::PrintToString(look());
    EXPECT_TRUE(look().failure.contains(u"is not a multiple of"_s) && look().failure.contains(tooFine))
        << look().failure.toStdString();
    EXPECT_TRUE(look().status.isEmpty());
    EXPECT_EQ(look().dismiss, cancel);
    EXPECT_FALSE(positions.closing(OrderId(orderId)));
    // The row's button is free again.
    EXPECT_TRUE(frameUntil([&] {
        auto *button = named<QToolButton>(u"quant-monitor-close-"_s + orderId);
        return button && button->isEnabled() && button->text() == fullDesktopText(u"平仓"_s);
    }));

    // Tried again with one unit: taken and confirmed from the account.
    quantity->setText(u"1"_s);
    ASSERT_TRUE(click(u"quant-monitor-confirm-close"_s));
    ASSERT_TRUE(frameUntil([&] {
        clock.advanceBy(std::chrono::milliseconds(500));
        return look() == CloseDialogLook{false, fullDesktopText(u"平仓已确认"_s), {}, fullDesktopText(u"关闭"_s)};
    })) << testing::PrintToString(look());
    ASSERT_TRUE(click(u"quant-monitor-close-dismiss"_s));
    ASSERT_TRUE(frameUntil([&] { return !openDialog(); }));
}

// A venue that fills a close a while after taking it: the dialog says the
// close is submitted and waits for its fill, the row's button reads
// "待确认", and both follow by themselves once the account shows the close
// (the reload after the answer still finds the position held).
class QuantMonitorLaterCloseTest : public QuantMonitorCloseStatesTest {
protected:
    static constexpr std::chrono::seconds fillsAfter{5};
    static BackendSettings fillingLater()
    {
        BackendSettings settings = BackendSettings::inProcess();
        settings.closeConfirmationDelay = fillsAfter;
        return settings;
    }
    QuantMonitorLaterCloseTest() : QuantMonitorCloseStatesTest(fillingLater()) {}
};

TEST_F(QuantMonitorLaterCloseTest, ATakenCloseWaitsForItsFillAndIsConfirmedWhenTheAccountShowsIt)
{
    OrderItemDTO held;
    ASSERT_NO_FATAL_FAILURE(openFirstCloseDialog(held));
    QuantMonitorPositions &positions = dashboard()->runMonitor().positions();
    const QString orderId = held.orderId->text();
    const QString button = u"quant-monitor-close-"_s + orderId;
    const qint64 submittedAt = clock.nowMs();
    ASSERT_TRUE(click(u"quant-monitor-confirm-close"_s));

    const CloseDialogLook waiting{false, fullDesktopText(u"平仓请求已提交，等待成交确认"_s), {}, fullDesktopText(u"关闭"_s)};
    ASSERT_TRUE(frameUntil([&] { return look() == waiting; })) << testing::PrintToString(look());
    auto *row = waitFor<QToolButton>(button);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(), fullDesktopText(u"待确认"_s));
    EXPECT_FALSE(row->isEnabled());
    EXPECT_TRUE(positions.closing(OrderId(orderId)));

    // Short of the fill the dialog still waits; at it, it reads confirmed.
    ASSERT_TRUE(frameUntil([&] {
        clock.advanceBy(std::chrono::milliseconds(250));
        return clock.nowMs() - submittedAt >= std::chrono::milliseconds(fillsAfter).count() - 500;
    }));
    EXPECT_EQ(look(), waiting);
    EXPECT_TRUE(positions.closing(OrderId(orderId)));
    // Past it the venue has booked the close, and the account's socket
    // tells of it.
    clock.advanceBy(std::chrono::seconds(1));
    eventBus().fire(OrderCloseSuccessEvent(OrderCloseSuccessDTO{}));
    ASSERT_TRUE(frameUntil([&] {
        return look() == CloseDialogLook{false, fullDesktopText(u"平仓已确认"_s), {}, fullDesktopText(u"关闭"_s)};
    })) << testing::PrintToString(look());
    EXPECT_FALSE(positions.closing(OrderId(orderId)));
    ASSERT_TRUE(click(u"quant-monitor-close-dismiss"_s));
    ASSERT_TRUE(frameUntil([&] { return !openDialog(); }));
}

} // namespace
} // namespace tavrin
