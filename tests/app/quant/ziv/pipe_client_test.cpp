/*
 * Runs PipeClient against a real child process, the fault peer, whose scenario file decides how it
 * answers, stalls or breaks off. A test writes the scenario, starts the client, makes calls and
 * compares results or failure texts. Deadlines and grace periods run on a virtual clock, so they
 * pass only when a test advances it, while the pipe traffic itself is real. The tests separate
 * failures that end one call from those that end the whole client, and after each test no child
 * process may remain.
 */
#include "app/quant/ziv/pipe_client.h"

#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/ziv/verify_ziv_executable.h"
#include "app/quant/ziv/ziv_call_failure.h"
#include "app/quant/ziv/ziv_protocol.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "fault_peer_folder.h"
#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::FaultPeerFolder;
using test::failureText;
using test::outcome;

// The rule is taken by value, so the caller's object stays as it was; an "action" already in it is
// replaced.
JsonObject rule(const QString &action, JsonObject more = {})
{
    more.insert(QStringLiteral("action"), action);
    return more;
}

// A scenario whose method "work" follows the rule.
JsonObject working(const JsonObject &workRule, JsonObject scenario = {})
{
    // Methods already in the scenario are kept and "work" is added to them, which lets a test
    // define a second method such as "wait" beside it.
    JsonObject methods = scenario.value(u"methods").toObject();
    methods.insert(QStringLiteral("work"), workRule);
    scenario.insert(QStringLiteral("methods"), methods);
    return scenario;
}


// The order of the members matters. They are destroyed in reverse, so the client goes before the
// clock override, and the override before the clock it points to.
class PipeClientTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The client must go first: while it lives its peer may still run, and the count below
        // would never reach zero.
        client_.reset();
        // Every peer has been killed or has ended, and has been reaped.
        EXPECT_TRUE(test::waitUntil([] { return test::childProcessCount() == 0; }))
            << test::childProcessCount() << " child processes left";
    }

    PipeClient &start(const FaultPeerFolder &folder)
    {
        // Assigning here releases the fixture's hold on an earlier client. The returned reference
        // is good until client_ is reset or replaced.
        client_ = test::runTask(PipeClient::start(folder.peerPath()));
        return *client_;
    }

    QCoro::Task<JsonObject> work(JsonObject params = {})
    {
        // Needs start() to have run. A QCoro task begins when it is called, so the request is
        // under way before anyone awaits the result; tests that hold several calls open rely on
        // this.
        return client_->call(QStringLiteral("work"), std::move(params));
    }

    VirtualClock clock_;
    Clock::Override override_{clock_};
    std::shared_ptr<PipeClient> client_;
};

TEST_F(PipeClientTest, PeerRunsWithoutArgumentsOrEnvironmentInItsFolder)
{
    const FaultPeerFolder folder;
    // Set in the parent so that an inherited environment would show up in the peer's answer. The
    // probe must report an empty list although this variable exists here.
    qputenv("TAVRIN_PARENT_ONLY", "1");
    const auto check = [&folder](PipeClient &client, const char *how) {
        const JsonObject seen = test::runTask(client.call(QStringLiteral("probe"), {}));
        EXPECT_EQ(seen.value(u"arguments"), JsonValue(JsonArray{})) << how;
        EXPECT_EQ(seen.value(u"environment"), JsonValue(JsonArray{})) << how;
        EXPECT_EQ(seen.value(u"working_directory").toString(), folder.folder()) << how;
    };
    check(start(folder), "by path");
    client_.reset();
    // The digest is taken from the very copy that will be started, so the verification that
    // follows passes and the second start goes through the VerifiedExecutable overload.
    const QString digest = quantSha256([&folder] {
        QFile file(folder.peerPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }());
    VerifiedExecutable verified = test::runTask(verifyZivExecutable(folder.peerPath(), digest, QString()));
    client_ = test::runTask(PipeClient::start(std::move(verified)));
    check(*client_, "verified");
    qunsetenv("TAVRIN_PARENT_ONLY");
}

TEST_F(PipeClientTest, AFileSwappedAfterTheCheckNeverRuns)
{
    const FaultPeerFolder folder;
    QFile original(folder.peerPath());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QString digest = quantSha256(original.readAll());
    original.close();
    struct Case {
        const char *swap;
        QByteArray replacement; // empty: the file is removed
    };
    const Case cases[] = {
        {"another program in its place", QByteArrayLiteral("#!/bin/sh\nexit 7\n")},
        {"file removed", QByteArray()},
    };
    for (const Case &c : cases) {
        // The check comes before the swap. What is started later must be the file as it was
        // checked, whatever the path then leads to.
        VerifiedExecutable verified = test::runTask(verifyZivExecutable(folder.peerPath(), digest, QString()));
        const QString moved = folder.peerPath() + QStringLiteral(".checked");
        ASSERT_TRUE(QFile::rename(folder.peerPath(), moved)) << c.swap;
        if (!c.replacement.isEmpty()) {
            folder.write(QStringLiteral("zoz-ozadeve-dezi"), c.replacement);
            // A file written through QFile is not executable by itself. Without this the
            // replacement could not run at all, and the case would prove nothing.
            ASSERT_TRUE(QFile::setPermissions(folder.peerPath(), QFile::ReadOwner | QFile::ExeOwner));
        }
        client_ = test::runTask(PipeClient::start(std::move(verified)));
        // The replacement script would exit with 7 and answer no hello, so this answer shows that
        // the checked program runs.
        EXPECT_EQ(test::runTask(client_->hello()).value(u"bridge_id").toString(), QStringLiteral("fault-peer"))
            << c.swap;
        test::runTask(client_->close());
        client_.reset();
        // Clears the way for the next case: QFile::rename does not overwrite, so a replacement
        // still in place would block moving the original back. In the removed-file case there is
        // nothing to delete and the result is ignored.
        QFile::remove(folder.peerPath());
        ASSERT_TRUE(QFile::rename(moved, folder.peerPath()));
    }
}

TEST_F(PipeClientTest, RelativePeerPathStartsNothing)
{
    // A relative path is refused as a wrong argument. An absolute path that does not exist gets
    // further and fails as a peer whose streams never connected.
    try {
        test::runTask(PipeClient::start(QStringLiteral("peers/zoz-ozadeve-dezi")));
        ADD_FAILURE() << "started";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("absolute peer required"));
    }
    EXPECT_EQ(outcome(PipeClient::start(QStringLiteral("/nonexistent/zoz-ozadeve-dezi"))),
              "Bad state: stdio is not connected");
}

TEST_F(PipeClientTest, HelloChecksTheAnswerAndIdsCountFromOne)
{
    // With a count of 1 the peer answers each call at once and hands back its id, which makes the
    // numbering visible.
    const FaultPeerFolder folder(working(rule(QStringLiteral("batch"), {{QStringLiteral("count"), 1}})));
    PipeClient &client = start(folder);
    EXPECT_EQ(test::runTask(work()).value(u"id").toString(), QStringLiteral("desk.1"));
    EXPECT_EQ(test::runTask(work()).value(u"id").toString(), QStringLiteral("desk.2"));
    EXPECT_EQ(test::runTask(client.hello()).value(u"bridge_id").toString(), QStringLiteral("fault-peer"));

    // The number given equals the request quota, yet hello refuses it in this form. The refusal
    // concerns the content of a valid answer, not the stream.
    const FaultPeerFolder numeric(
        JsonObject{{QStringLiteral("hello_changes"), JsonObject{{QStringLiteral("max_request_bytes"), 4194304}}}});
    client_ = test::runTask(PipeClient::start(numeric.peerPath()));
    EXPECT_EQ(outcome(client_->hello()), "Bad state: incompatible engine capabilities");
    // The engine's answer was well formed: the client lives on.
    EXPECT_FALSE(client_->isClosed());
}

TEST_F(PipeClientTest, RequestsUpToTheQuotaAreSent)
{
    const FaultPeerFolder folder(working(rule(QStringLiteral("echo_size"))));
    PipeClient &client = start(folder);
    // Padding that makes the request of the first call exactly the quota;
    // the ids of the first three calls have one length.
    const auto padded = [](qsizetype extra) {
        // The base is the size of the compact request with an empty pad. Each 'p' adds one byte,
        // so the request measures base + (quota - base + extra), that is quota + extra: 4194304
        // for 0 and 4194303 for -1.
        const JsonObject empty{{QStringLiteral("pad"), QString()}};
        const qsizetype base = Json::compact(request(QStringLiteral("desk.1"), QStringLiteral("work"), empty)).size();
        return JsonObject{{QStringLiteral("pad"), QString(kZivMaxRequestBytes - base + extra, u'p')}};
    };
    EXPECT_EQ(test::runTask(work(padded(0))).value(u"request_bytes").toString(), QStringLiteral("4194304"));
    // One byte over the quota fails this call alone; the client stays open and the next call goes
    // through.
    EXPECT_EQ(outcome(work(padded(1))), "Bad state: request quota");
    EXPECT_FALSE(client.isClosed());
    EXPECT_EQ(test::runTask(work(padded(-1))).value(u"request_bytes").toString(), QStringLiteral("4194303"));
}

TEST_F(PipeClientTest, SixteenCallsMayWaitAndAnswersComeInAnyOrder)
{
    const FaultPeerFolder folder(working(rule(QStringLiteral("batch"), {{QStringLiteral("count"), 16}})));
    start(folder);
    // The tasks are kept because all sixteen must be pending together: the peer holds its answers
    // until it has the full batch.
    std::vector<QCoro::Task<JsonObject>> calls;
    for (int i = 0; i < 16; ++i)
        calls.push_back(work());
    // The seventeenth call fails while the sixteen are still unanswered, and it must not disturb
    // them.
    EXPECT_EQ(outcome(work()), "Bad state: pending quota");
    // The peer answers once it holds all sixteen, last first.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(test::runTask(std::move(calls[i])).value(u"id").toString(), QStringLiteral("desk.%1").arg(i + 1));
    // The answers have freed their places, so a new call is accepted again.
    EXPECT_EQ(outcome(client_->call(QStringLiteral("probe"), {})), "ok");
}

TEST_F(PipeClientTest, FramesUpToTheQuotaAreRead)
{
    const FaultPeerFolder folder(working(rule(QStringLiteral("sized"), {{QStringLiteral("length"), 67108864}})));
    start(folder);
    const JsonObject body = test::runTask(work());
    // The quota covers the whole frame body, envelope included. Rebuilding the envelope with an
    // empty pad gives its own size, and the pad must fill exactly the rest of the 67108864 bytes.
    const qsizetype overhead = Json::compact(JsonObject{{QStringLiteral("format"), QStringLiteral("ziv.desktop-response")},
                                                        {QStringLiteral("schema_version"), 1},
                                                        {QStringLiteral("id"), QStringLiteral("desk.1")},
                                                        {QStringLiteral("ok"), true},
                                                        {QStringLiteral("body"), JsonObject{{QStringLiteral("pad"), QString()}}}})
                                   .size();
    EXPECT_EQ(body.value(u"pad").toString().size(), 67108864 - overhead);
}

// Faults of the stream: each fails the waiting call, and one more that
// waits beside it, with one error, closes the client and kills the peer.
TEST_F(PipeClientTest, StreamFaultsFailEveryWaitingCall)
{
    struct Case {
        const char *fault;
        JsonObject workRule;
        std::string expected;
        JsonObject scenario = {};
    };
    // The limits are tried from just outside: length 0, length 67108865 and 65537 bytes on
    // standard error. Other tests accept 67108864 and 65536. Garbage without a frame fails with
    // the same error as a bad length, while framed garbage gets as far as the decoding or the id
    // check.
    const Case cases[] = {
        {"crash mid-frame", rule(QStringLiteral("crash_mid_frame")), "Bad state: disconnected"},
        {"peer exits", rule(QStringLiteral("exit")), "Bad state: disconnected"},
        {"garbage bytes", rule(QStringLiteral("garbage"), {{QStringLiteral("bytes"), QStringLiteral("\u00ff\u00fe not a frame")}}),
         "Bad state: response frame quota"},
        {"frame not UTF-8",
         rule(QStringLiteral("garbage"), {{QStringLiteral("bytes"), QStringLiteral("{\"id\":\"\u00ff\"}")}, {QStringLiteral("framed"), true}}),
         "FormatException: Invalid UTF-8"},
        {"frame not JSON",
         rule(QStringLiteral("garbage"), {{QStringLiteral("bytes"), QStringLiteral("{\"id\":")}, {QStringLiteral("framed"), true}}),
         "FormatException: Invalid or duplicate JSON"},
        {"id not pending",
         rule(QStringLiteral("garbage"), {{QStringLiteral("bytes"), QStringLiteral("{\"id\":\"desk.99\"}")}, {QStringLiteral("framed"), true}}),
         "Bad state: unknown/duplicate response"},
        {"id not text",
         rule(QStringLiteral("garbage"), {{QStringLiteral("bytes"), QStringLiteral("{\"id\":1}")}, {QStringLiteral("framed"), true}}),
         "Bad state: unknown/duplicate response"},
        {"frame length 0", rule(QStringLiteral("frame_length"), {{QStringLiteral("length"), 0}}), "Bad state: response frame quota"},
        {"frame length 67,108,865", rule(QStringLiteral("frame_length"), {{QStringLiteral("length"), 67108865}}),
         "Bad state: response frame quota"},
        {"stderr 65,537 bytes", rule(QStringLiteral("hang"), {{QStringLiteral("stderr"), 65537}}), "Bad state: stderr quota"},
        {"stderr flood", rule(QStringLiteral("hang"), {{QStringLiteral("stderr"), 1 << 20}}), "Bad state: stderr quota"},
    };
    for (const Case &c : cases) {
        JsonObject scenario = working(c.workRule);
        // Adds a "wait" method that never answers, so a second call is sure to be pending when the
        // fault strikes.
        scenario.insert(QStringLiteral("methods"), [&scenario] {
            JsonObject methods = scenario.value(u"methods").toObject();
            methods.insert(QStringLiteral("wait"), rule(QStringLiteral("hang")));
            return methods;
        }());
        const FaultPeerFolder folder(scenario);
        start(folder);
        // Started before work(), since the fault must find both calls waiting.
        auto beside = client_->call(QStringLiteral("wait"), {});
        EXPECT_EQ(outcome(work()), c.expected) << c.fault;
        EXPECT_EQ(outcome(std::move(beside)), c.expected) << c.fault;
        EXPECT_TRUE(client_->isClosed()) << c.fault;
        // Calls made after the fault get the plain "disconnected" error, not the fault that closed
        // the client.
        EXPECT_EQ(outcome(work()), "Bad state: disconnected") << c.fault;
        client_.reset();
        // Checked in each round, so a peer left behind is blamed on the case that left it.
        EXPECT_TRUE(test::waitUntil([] { return test::childProcessCount() == 0; })) << c.fault;
    }
}

TEST_F(PipeClientTest, ADuplicateAnswerFailsTheClient)
{
    // The first answer settles "work"; its twin then matches no pending call and counts as a fault
    // of the stream. The hanging "wait" call is there to receive that failure, because "work" has
    // already succeeded.
    const FaultPeerFolder folder(working(rule(QStringLiteral("duplicate")),
                                         JsonObject{{QStringLiteral("methods"),
                                                     JsonObject{{QStringLiteral("wait"), rule(QStringLiteral("hang"))}}}}));
    start(folder);
    auto waiting = client_->call(QStringLiteral("wait"), {});
    EXPECT_EQ(outcome(work()), "ok");
    EXPECT_EQ(outcome(std::move(waiting)), "Bad state: unknown/duplicate response");
    EXPECT_TRUE(client_->isClosed());
}

TEST_F(PipeClientTest, EngineFailuresAndBadEnvelopesFailOnlyTheirCall)
{
    // Three failures that leave the stream readable: an engine refusal with a code and path, a
    // refusal without a body, whose text then shows null twice, and an envelope with one key too
    // many. Each answer still reaches its own call, so the client need not close.
    const FaultPeerFolder folder(JsonObject{
        {QStringLiteral("methods"),
         JsonObject{{QStringLiteral("refuse"), rule(QStringLiteral("fail"), {{QStringLiteral("body"),
                                                                              JsonObject{{QStringLiteral("code"), QStringLiteral("x")},
                                                                                         {QStringLiteral("path"), QStringLiteral("y")}}}})},
                    {QStringLiteral("bare"), rule(QStringLiteral("fail"))},
                    {QStringLiteral("sixth"), rule(QStringLiteral("extra_key"))}}}});
    PipeClient &client = start(folder);
    try {
        test::runTask(client.call(QStringLiteral("refuse"), {}));
        ADD_FAILURE() << "answered";
    } catch (const ZivCallFailure &failure) {
        EXPECT_EQ(failure.code(), QStringLiteral("x"));
        EXPECT_EQ(failure.message(), QStringLiteral("engine: x at y"));
    }
    EXPECT_EQ(outcome(client.call(QStringLiteral("bare"), {})), "Bad state: engine: null at null");
    EXPECT_EQ(outcome(client.call(QStringLiteral("sixth"), {})), "Bad state: response protocol/correlation");
    EXPECT_FALSE(client.isClosed());
    EXPECT_EQ(outcome(client.call(QStringLiteral("probe"), {})), "ok");
}

TEST_F(PipeClientTest, StandardErrorUpToTheQuotaIsTolerated)
{
    // Exactly the tolerated amount; one byte more closes the client, as the stream faults show.
    const FaultPeerFolder folder(JsonObject{{QStringLiteral("start_stderr"), 65536}});
    PipeClient &client = start(folder);
    EXPECT_EQ(outcome(client.call(QStringLiteral("probe"), {})), "ok");
    // By the end of a clean close every byte of standard error has been read.
    EXPECT_EQ(outcome(client.close()), "ok");
    EXPECT_EQ(outcome(client.call(QStringLiteral("probe"), {})), "Bad state: disconnected");
}

TEST_F(PipeClientTest, AMissedDeadlineFailsEveryWaitingCallWithOneTimeout)
{
    const FaultPeerFolder folder(working(rule(QStringLiteral("hang"))));
    start(folder);
    // The first call starts at 0 ms and the second at 2000 ms. At 4999 ms both still wait. At 5000
    // ms the first one's deadline passes and takes the second with it, although that has waited
    // only 3000 ms.
    auto first = work();
    clock_.advanceBy(2000ms);
    auto second = work();
    clock_.advanceBy(2999ms);
    // A later answer shows that nothing has timed out yet.
    EXPECT_EQ(outcome(client_->call(QStringLiteral("probe"), {})), "ok");
    EXPECT_FALSE(first.isReady());
    EXPECT_FALSE(second.isReady());
    clock_.advanceBy(1ms);
    // Keeps the exception pointer rather than its text, because equal pointers prove that both
    // calls share one exception object.
    const auto failureOf = [](QCoro::Task<JsonObject> task) -> std::exception_ptr {
        try {
            test::runTask(std::move(task));
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    };
    const std::exception_ptr firstFailure = failureOf(std::move(first));
    EXPECT_EQ(failureText(firstFailure), "TimeoutException: engine deadline");
    // The very same exception, not two alike.
    EXPECT_EQ(failureOf(std::move(second)), firstFailure);
    EXPECT_TRUE(client_->isClosed());
}

TEST_F(PipeClientTest, CloseEndsThePeerGentlyOrFailsWaitingCalls)
{
    {
        const FaultPeerFolder folder;
        PipeClient &client = start(folder);
        EXPECT_EQ(outcome(client.close()), "ok");
        EXPECT_TRUE(client.isClosed());
        // Counted without waiting: a finished close() must already have reaped the peer.
        EXPECT_EQ(test::childProcessCount(), 0);
        // A second close has nothing left to do.
        EXPECT_EQ(outcome(client.close()), "ok");
    }
    {
        const FaultPeerFolder folder(working(rule(QStringLiteral("hang"))));
        PipeClient &client = start(folder);
        auto first = work();
        auto second = work();
        EXPECT_EQ(outcome(client.close()), "ok");
        // Calls cut off by a deliberate close say "closed", which sets them apart from a peer that
        // vanished or a dropped client.
        EXPECT_EQ(outcome(std::move(first)), "Bad state: closed");
        EXPECT_EQ(outcome(std::move(second)), "Bad state: closed");
    }
}

TEST_F(PipeClientTest, APeerThatIgnoresTheEndOfItsInputIsKilledAfterTheGracePeriod)
{
    const FaultPeerFolder folder(JsonObject{{QStringLiteral("on_eof"), QStringLiteral("ignore")}});
    PipeClient &client = start(folder);
    auto closing = client.close();
    // The grace period is 1500 ms: at 1499 ms the peer must still run and the close still be open,
    // and the last millisecond ends both.
    clock_.advanceBy(1499ms);
    // The peer still runs: a probe of the process table is the barrier.
    EXPECT_EQ(test::childProcessCount(), 1);
    EXPECT_FALSE(closing.isReady());
    clock_.advanceBy(1ms);
    EXPECT_EQ(outcome(std::move(closing)), "ok");
    EXPECT_EQ(test::childProcessCount(), 0);
}

TEST_F(PipeClientTest, DroppingTheClientKillsThePeerAndFailsItsCalls)
{
    const FaultPeerFolder folder(working(rule(QStringLiteral("hang"))));
    start(folder);
    auto waiting = work();
    // The task outlives the client it was called on. It must still finish, with a failure, instead
    // of waiting forever; TearDown then checks that the peer is gone.
    client_.reset();
    EXPECT_EQ(outcome(std::move(waiting)), "Bad state: disconnected");
}

} // namespace
} // namespace tavrin
