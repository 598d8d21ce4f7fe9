#include "live_run_child_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The whole executor of a quotes-driven composition in a child (start, the
// feed's drains, the poll and the engine's decisions), killed at each
// exposed moment of an entry and an exit, and taken over by the next child.
// The quotes this test sends decide the trades: an ask above 1.2 enters, one
// below 1.0 exits.
class QuantLiveFeedRunCrashTest : public test::LiveRunChildFixture {
protected:
    void launchFeed()
    {
        output.clear();
        launch(u"feed"_s);
    }
    // Starts a child and waits until its run is running, or has been
    // refused: whether it runs.
    bool startFeed()
    {
        launchFeed();
        EXPECT_TRUE(waitFor(u"started: "_s)) << output.toStdString();
        return line(output, u"started: "_s) == u"running";
    }
    bool waitFor(const QString &text)
    {
        return test::waitUntil(
            [&] {
                output += QString::fromUtf8(child->readAllStandardOutput());
                return output.contains(text) || child->state() == QProcess::NotRunning;
            },
            60000)
               && output.contains(text);
    }
    // A EURUSD quote at this ask and bid, stamped by the child.
    void quote(const char *ask, const char *bid)
    {
        child->write(QByteArray("quote ") + ask + ' ' + bid + '\n');
    }
    // The newest set of owned positions the child said.
    QString owned() const
    {
        const qsizetype at = output.lastIndexOf(u"owned: "_s);
        return at < 0 ? QString() : output.mid(at + 7).section(u'\n', 0, 0);
    }
    // A start refused while the journal holds an unsettled intent: the
    // refusal's text.
    QString refusedStart()
    {
        EXPECT_FALSE(startFeed());
        EXPECT_TRUE(ended());
        output += QString::fromUtf8(child->readAllStandardOutput());
        return line(output, u"log: 策略启动失败 · "_s);
    }
    // Settles the journal's pending intent as the run monitor's "核对待确认订单"
    // does, in the scope the intent names.
    QuantLiveRecovery::Resolution resolvePending()
    {
        const std::optional<QuantLivePendingIntent> pending = journal().pending;
        if (!pending)
            return QuantLiveRecovery::Resolution::none;
        const QuantLiveRecordIdentity &scope = pending->identity();
        return resolve({u"W100001"_s, 100, scope.project, scope.market, scope.ticker, scope.model});
    }
    QString output;
};

TEST_F(QuantLiveFeedRunCrashTest, EachRestartTakesOverExactlyTheJournalsPositionsAndSendsNothingTwice)
{
    ASSERT_EQ(heldCount(), 1);

    // Killed between the durable announcement and the order: nothing was
    // carried out; the next start refuses until the pending entry is settled.
    killOn(createOrder);
    ASSERT_TRUE(startFeed()) << output.toStdString();
    quote("1.2500", "1.2498");
    ASSERT_TRUE(ended()) << (output + QString::fromUtf8(child->readAllStandardOutput())).toStdString();
    ASSERT_TRUE(journal().pending) << output.toStdString() << child->readAllStandardError().toStdString();
    EXPECT_EQ(journal().pending->toJson().value(u"state"), JsonValue(u"prepared"_s));
    EXPECT_EQ(heldCount(), 1);
    EXPECT_TRUE(refusedStart().startsWith(u"Bad state: 上一笔开仓结果尚未确认"_s)) << output.toStdString();
    EXPECT_EQ(callsOf(createOrder).size(), 1);
    EXPECT_EQ(resolvePending(), QuantLiveRecovery::Resolution::cleared);

    // Executed, its reply held when the child dies; a position opened by
    // hand meanwhile is never taken over.
    backend.orderControls().nextOrderReply = BackendResponse::Delivery::hold;
    ASSERT_TRUE(startFeed()) << output.toStdString();
    quote("1.2500", "1.2498");
    ASSERT_TRUE(test::waitUntil([&] { return backend.heldReplyCount() == 1; }, 60000)) << output.toStdString();
    kill();
    EXPECT_EQ(callsOf(createOrder).size(), 2);
    ASSERT_TRUE(journal().pending);
    EXPECT_EQ(journal().pending->toJson().value(u"state"), JsonValue(u"prepared"_s));
    const QString byHand = openByHand(1, u"5"_s);
    EXPECT_EQ(heldCount(), 3);
    EXPECT_TRUE(refusedStart().startsWith(u"Bad state: 上一笔开仓结果尚未确认"_s)) << output.toStdString();
    EXPECT_EQ(resolvePending(), QuantLiveRecovery::Resolution::opened);
    ASSERT_TRUE(startFeed()) << output.toStdString();
    const QString opened = owned();
    ASSERT_FALSE(opened.isEmpty()) << output.toStdString();
    EXPECT_NE(opened, byHand);
    EXPECT_FALSE(opened.contains(u','));

    // The same child exits later; killed before its close is carried out:
    // refused until settled.
    killOn(closeOrder);
    quote("0.9500", "0.9498");
    ASSERT_TRUE(ended()) << (output + QString::fromUtf8(child->readAllStandardOutput())).toStdString();
    ASSERT_TRUE(journal().pending) << output.toStdString();
    EXPECT_EQ(journal().pending->toJson().value(u"kind"), JsonValue(u"exit"_s));
    EXPECT_EQ(refusedStart(), u"Bad state: 上一笔平仓结果尚未确认："_s + opened + u"，禁止重复提交"_s);
    EXPECT_EQ(callsOf(closeOrder).size(), 1);
    EXPECT_EQ(resolvePending(), QuantLiveRecovery::Resolution::cleared);
    EXPECT_EQ(heldCount(), 3);

    // Killed after the close was carried out, its reply held: the next start
    // settles it from the account by itself and owns nothing.
    backend.orderControls().nextOrderReply = BackendResponse::Delivery::hold;
    ASSERT_TRUE(startFeed()) << output.toStdString();
    EXPECT_EQ(owned(), opened);
    quote("0.9500", "0.9498");
    ASSERT_TRUE(test::waitUntil([&] { return backend.heldReplyCount() == 1; }, 60000)) << output.toStdString();
    kill();
    EXPECT_EQ(heldCount(), 2);
    ASSERT_TRUE(startFeed()) << output.toStdString();
    EXPECT_EQ(owned(), QString()) << output.toStdString();
    EXPECT_FALSE(journal().pending);
    child->write("stop\n");
    ASSERT_TRUE(waitFor(u"result: ok"_s)) << output.toStdString();
    ASSERT_TRUE(ended());

    // One opening and one close reached the account; each was sent twice in
    // all, once by each child that announced it, never again after a restart.
    EXPECT_EQ(callsOf(createOrder).size(), 2);
    EXPECT_EQ(callsOf(closeOrder).size(), 2);
}

} // namespace
} // namespace tavrin
