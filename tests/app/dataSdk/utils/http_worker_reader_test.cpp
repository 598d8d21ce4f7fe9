#include "app/dataSdk/model/api_exception.h"
#include "app/dataSdk/utils/account_session_interceptor.h"
#include "app/dataSdk/utils/http_failure.h"
#include "app/dataSdk/utils/http_fixture.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/utils/json/json_parser.h"
#include "backend/server/backend_response.h"

#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <ostream>

namespace tavrin {
namespace {

using test::runTask;

const QString workerAnswerPath = QStringLiteral("/tavrin-bff-app/app-api/v1/scripted/worker-answer");

// What a call of the application API's client ended with, as a test
// compares it: the answer's data and the notices shown, or the failure's
// kind and texts.
struct CallOutcome {
    bool failed = false;
    JsonValue data;
    HttpFailureKind kind = HttpFailureKind::unknown;
    QString errorText;
    std::optional<qint64> apiCode;
    QStringList notices;

    bool operator==(const CallOutcome &) const = default;
};

void PrintTo(const CallOutcome &o, std::ostream *out)
{
    *out << (o.failed ? "failed: " + o.errorText.toStdString() : "data: " + Json::compact(o.data).toStdString())
         << " notices: " << o.notices.join(u'|').toStdString();
}

// The application API's client against the local back end, whose test
// route answers what the test chose, with or without a worker reader.
class HttpWorkerReaderTest : public test::HttpFixture {
protected:
    void SetUp() override
    {
        HttpFixture::SetUp();
        backend.routes().add("POST", workerAnswerPath, [this](const BackendRequest &) { return answer; });
        http = std::make_unique<HttpUtil>(environment);
    }

    HttpRequestOptions post(HttpWorkerReader reader = {}) const
    {
        HttpRequestOptions options;
        options.method = "POST";
        options.path = QStringLiteral("/app-api/v1/scripted/worker-answer");
        options.workerReader = std::move(reader);
        return options;
    }

    // A reader that counts the answer's members, noting whether it ran on
    // a thread other than the UI thread.
    HttpWorkerReader countingReader()
    {
        return [ranElsewhere = ranElsewhere](const JsonValue &answer) -> std::shared_ptr<const void> {
            *ranElsewhere = QThread::currentThread() != QCoreApplication::instance()->thread();
            return std::make_shared<const qsizetype>(answer.isObject() ? answer.asObject().size() : -1);
        };
    }

    CallOutcome outcomeOf(HttpRequestOptions options)
    {
        notices->texts.clear();
        CallOutcome outcome;
        try {
            const HttpResponse response = runTask(http->client().send(std::move(options)));
            outcome.data = response.data;
            if (response.request.workerReader) {
                EXPECT_TRUE(response.workerRead);
                if (response.workerRead)
                    readMembers = *std::static_pointer_cast<const qsizetype>(response.workerRead);
            }
        } catch (const HttpFailure &failure) {
            outcome.failed = true;
            outcome.kind = failure.kind();
            outcome.errorText = failure.errorText();
            if (failure.apiError())
                outcome.apiCode = failure.apiError()->code();
        }
        outcome.notices = notices->texts;
        return outcome;
    }

    BackendResponse answer;
    std::unique_ptr<HttpUtil> http;
    std::shared_ptr<std::atomic<bool>> ranElsewhere = std::make_shared<std::atomic<bool>>(false);
    qsizetype readMembers = -2;
};

struct WorkerAnswer {
    const char *name;
    BackendResponse response;
    // Whether the worker reader gets the answer (every answer that decodes).
    bool read;
};

void PrintTo(const WorkerAnswer &c, std::ostream *out)
{
    *out << c.name;
}

class HttpWorkerReaderAnswerTest : public HttpWorkerReaderTest, public ::testing::WithParamInterface<WorkerAnswer> {};

// Decoded on a worker, an answer passes the interceptors as it does
// decoded on the UI thread: the same data, the same failure with the same
// texts, the same notices.
TEST_P(HttpWorkerReaderAnswerTest, AnAnswerReadOnAWorkerEndsAsOneReadOnTheCallersThread)
{
    const WorkerAnswer &c = GetParam();
    answer = c.response;
    const CallOutcome direct = outcomeOf(post());
    const CallOutcome onWorker = outcomeOf(post(countingReader()));
    EXPECT_EQ(onWorker, direct);
    EXPECT_EQ(*ranElsewhere, c.read);
    if (c.read && !direct.failed) {
        EXPECT_EQ(readMembers, direct.data.isObject() ? direct.data.asObject().size() : -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpWorkerReaderAnswerTest,
    ::testing::Values(
        WorkerAnswer{"Envelope", BackendResponse{200, "application/json", R"({"code":0,"data":[1,2],"msg":""})"}, true},
        WorkerAnswer{"BusinessRefusal", BackendResponse{200, "application/json", R"({"code":5,"msg":"busy"})"}, true},
        WorkerAnswer{"MalformedJson", BackendResponse{200, "application/json", R"({"code":0,"data":[1,)"}, false},
        WorkerAnswer{"PlainText", BackendResponse{200, "text/plain", "closed"}, true},
        WorkerAnswer{"EmptyJsonBody", BackendResponse{200, "application/json", ""}, true},
        WorkerAnswer{"ServerError", BackendResponse{503, "application/json", R"({"msg":"down"})"}, true}),
    [](const ::testing::TestParamInfo<WorkerAnswer> &info) { return std::string(info.param.name); });

// The session changes while the answer is read on its worker: the answer
// arrives in a session that did not ask for it and is dropped silently, as
// one that arrives after the change.
TEST_F(HttpWorkerReaderTest, AnAnswerReadWhileTheSessionChangesIsDroppedSilently)
{
    answer = BackendResponse{200, "application/json", R"({"code":0,"data":true})"};
    auto reading = std::make_shared<QSemaphore>();
    auto resume = std::make_shared<QSemaphore>();
    HttpWorkerReader heldReader = [reading, resume](const JsonValue &) -> std::shared_ptr<const void> {
        reading->release();
        // Bounded, so that a failing test cannot leave the worker waiting.
        resume->tryAcquire(1, 15000);
        return std::make_shared<const int>(1);
    };
    const auto sending = test::start(http->client().send(post(std::move(heldReader))));
    ASSERT_TRUE(test::waitUntil([&] { return reading->available() > 0; }));
    signIn(QStringLiteral("another-token"));
    resume->release();
    ASSERT_TRUE(test::waitUntil([&] { return sending.done(); }));

    const HttpFailure failure = sending.failure<HttpFailure>();
    EXPECT_EQ(failure.kind(), HttpFailureKind::cancel);
    EXPECT_EQ(failure.errorText(), AccountSessionInterceptor::sessionChangedText());
    EXPECT_TRUE(notices->texts.isEmpty());
    EXPECT_TRUE(navigation->replacedWith.isEmpty());
}

} // namespace
} // namespace tavrin
