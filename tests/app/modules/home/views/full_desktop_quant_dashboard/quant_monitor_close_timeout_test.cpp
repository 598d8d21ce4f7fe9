#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor_fixture.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"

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
    ASSERT_NO_FATAL_FAILURE(openRunMonitor({1280, 800}));
    ASSERT_NO_FATAL_FAILURE(chooseAccount(u"100"_s));
    QuantMonitorPositions &positions = dashboard()->runMonitor().positions();
    ASSERT_TRUE(frameUntil([&] { return !positions.positions().isEmpty(); }));
    const OrderItemDTO held = positions.positions().first();
    const QString orderId = held.orderId->text();
    const QString button = u"quant-monitor-close-"_s + orderId;
    ASSERT_TRUE(click(button));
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
    ASSERT_TRUE(frameUntil([&] { return !positions.closing(orderId) && named(button) == nullptr; }));
    backend.releaseHeldReplies();
}

} // namespace
} // namespace tavrin
