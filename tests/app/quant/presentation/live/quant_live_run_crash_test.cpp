#include "live_fixtures.h"
#include "live_run_child_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The composition's run in a child: killed at each exposed moment of an
// entry and an exit, and taken over by the next child.
class QuantLiveRunCrashTest : public test::LiveRunChildFixture {};

TEST_F(QuantLiveRunCrashTest, EachRestartTakesOverExactlyTheJournalsPositionsAndSendsNothingTwice)
{
    ASSERT_EQ(heldCount(), 1);
    for (int i = 0; i < 2; ++i) {
        const QString first = runChild(QStringLiteral("snapshot"));
        ASSERT_EQ(line(first, QStringLiteral("result: ")), QStringLiteral("ok")) << first.toStdString();
    }

    // Killed between the durable announcement and the order: nothing was
    // carried out; the next start refuses until the pending entry is settled.
    killOn(createOrder);
    launch(QStringLiteral("entry"));
    ASSERT_TRUE(ended());
    ASSERT_TRUE(journal().pending) << child->readAllStandardOutput().toStdString()
                                   << child->readAllStandardError().toStdString();
    EXPECT_EQ(journal().pending->toJson().value(u"state"), JsonValue(QStringLiteral("prepared")));
    EXPECT_EQ(heldCount(), 1);
    QString output = runChild(QStringLiteral("entry"));
    EXPECT_TRUE(line(output, QStringLiteral("result: ")).startsWith(QStringLiteral("Bad state: 上一笔开仓结果尚未确认")))
        << output.toStdString();
    EXPECT_EQ(callsOf(createOrder).size(), 1);
    EXPECT_EQ(resolve(), QuantLiveRecovery::Resolution::cleared);

    // Executed, its reply held when the child dies; a position opened by
    // hand meanwhile is never taken over.
    backend.orderControls().nextOrderReply = BackendResponse::Delivery::hold;
    launch(QStringLiteral("entry"));
    ASSERT_TRUE(test::waitUntil([&] { return backend.heldReplyCount() == 1; }, 60000));
    kill();
    EXPECT_EQ(callsOf(createOrder).size(), 2);
    ASSERT_TRUE(journal().pending);
    EXPECT_EQ(journal().pending->toJson().value(u"state"), JsonValue(QStringLiteral("prepared")));
    const QString byHand = openByHand(1, QStringLiteral("5"));
    EXPECT_EQ(heldCount(), 3);
    output = runChild(QStringLiteral("snapshot"));
    EXPECT_TRUE(line(output, QStringLiteral("result: ")).startsWith(QStringLiteral("Bad state: 上一笔开仓结果尚未确认")));
    EXPECT_EQ(resolve(), QuantLiveRecovery::Resolution::opened);
    output = runChild(QStringLiteral("snapshot"));
    EXPECT_EQ(line(output, QStringLiteral("result: ")), QStringLiteral("ok")) << output.toStdString();
    const QString opened = line(output, QStringLiteral("owned: "));
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_NE(opened, byHand);
    EXPECT_FALSE(opened.contains(u','));
    EXPECT_EQ(callsOf(createOrder).size(), 2);

    // Killed before the close is carried out: refused until settled.
    killOn(closeOrder);
    launch(QStringLiteral("exit"));
    ASSERT_TRUE(ended());
    ASSERT_TRUE(journal().pending);
    EXPECT_EQ(journal().pending->toJson().value(u"kind"), JsonValue(QStringLiteral("exit")));
    output = runChild(QStringLiteral("exit"));
    EXPECT_EQ(line(output, QStringLiteral("result: ")),
              QStringLiteral("Bad state: 上一笔平仓结果尚未确认：") + opened + QStringLiteral("，禁止重复提交"));
    EXPECT_EQ(callsOf(closeOrder).size(), 1);
    EXPECT_EQ(resolve(), QuantLiveRecovery::Resolution::cleared);
    EXPECT_EQ(heldCount(), 3);

    // Killed after the close was carried out: the next start settles it
    // from the account by itself.
    backend.orderControls().nextOrderReply = BackendResponse::Delivery::hold;
    launch(QStringLiteral("exit"));
    ASSERT_TRUE(test::waitUntil([&] { return backend.heldReplyCount() == 1; }, 60000));
    kill();
    EXPECT_EQ(heldCount(), 2);
    output = runChild(QStringLiteral("snapshot"));
    EXPECT_EQ(line(output, QStringLiteral("result: ")), QStringLiteral("ok")) << output.toStdString();
    EXPECT_EQ(line(output, QStringLiteral("owned: ")), QString());
    EXPECT_FALSE(journal().pending);
    EXPECT_TRUE(journal().owned.isEmpty());
    EXPECT_EQ(callsOf(closeOrder).size(), 2);
    EXPECT_EQ(callsOf(createOrder).size(), 2);
    // The seeded and the hand-opened positions were never touched.
    EXPECT_EQ(heldCount(), 2);
}

} // namespace
} // namespace tavrin
