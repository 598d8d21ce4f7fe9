#include "app/data/providers/api_operation_cases.h"
#include "app/data/providers/api_provider_fixture.h"

#include <QRegularExpression>
#include <QSet>

namespace tavrin {
namespace {

using test::OperationCase;
using test::operationCases;
using test::runTask;

// "field/file name" of each part of a multipart body, in order; each part
// must carry the bytes the caller gave.
QStringList partsOf(const QByteArray &body)
{
    static const QRegularExpression disposition(QStringLiteral(R"re(form-data; name="([^"]*)"; filename="([^"]*)")re"));
    QStringList parts;
    const QString text = QString::fromUtf8(body);
    for (auto it = disposition.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        parts << match.captured(1) + QLatin1Char('/') + match.captured(2);
        EXPECT_TRUE(body.contains("bytes of " + match.captured(2).toUtf8())) << qPrintable(match.captured(2));
    }
    return parts;
}

bool hasHeader(const BackendRequest &request, QByteArrayView name)
{
    for (const auto &[key, value] : request.headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

class ApiProviderOperationTest : public test::ApiProviderFixture, public ::testing::WithParamInterface<OperationCase> {};

// Each operation sends its verb, path, body (or form and query) and headers,
// and decodes the answer's data into its own type.
TEST_P(ApiProviderOperationTest, SendsItsRequestAndDecodesItsData)
{
    const OperationCase &c = GetParam();
    serve(c.method, c.path, jsonAnswer(R"({"code":0,"msg":"ok","data":)" + c.data + '}'));

    const JsonObject envelope = runTask(c.call(provider));

    ASSERT_EQ(received->size(), 1);
    const BackendRequest &sent = received->first();
    EXPECT_EQ(sent.method, c.method);
    EXPECT_EQ(sent.path, prefix() + c.path);
    EXPECT_EQ(sent.query.toString(QUrl::FullyEncoded), c.query);
    if (!c.parts.isEmpty()) {
        EXPECT_TRUE(sent.header("Content-Type").startsWith("multipart/form-data; boundary="))
            << sent.header("Content-Type").constData();
        EXPECT_EQ(partsOf(sent.body), c.parts);
    } else if (c.body.isEmpty()) {
        EXPECT_TRUE(sent.body.isEmpty()) << sent.body.constData();
    } else {
        EXPECT_EQ(sent.header("Content-Type"), "application/json");
        EXPECT_EQ(sent.body, c.body);
    }
    if (c.otpToken)
        EXPECT_EQ(sent.header("otp-token"), *c.otpToken);
    else
        EXPECT_FALSE(hasHeader(sent, "otp-token"));

    EXPECT_EQ(envelope.value(u"code"), JsonValue(0));
    EXPECT_EQ(envelope.value(u"msg"), JsonValue(QStringLiteral("ok")));
    test::expectHolds(envelope.value(u"data"), parsed(c.data));
}

// Read on a worker, each operation's answer gives the same envelope.
TEST_P(ApiProviderOperationTest, ReadOnAWorkerDecodesTheSameData)
{
    const OperationCase &c = GetParam();
    serve(c.method, c.path, jsonAnswer(R"({"code":0,"msg":"ok","data":)" + c.data + '}'));

    const JsonObject direct = runTask(c.call(provider));
    EXPECT_EQ(runTask(c.call(provider.readingOnWorkers())), direct);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ApiProviderOperationTest, ::testing::ValuesIn(operationCases()),
                         [](const ::testing::TestParamInfo<OperationCase> &info) { return std::string(info.param.name); });

// The cases above are the whole client: every operation once, 125 in all,
// none missing or extra.
TEST(ApiProviderCatalogue, TheCasesNameEveryOperationOnce)
{
    QStringList provided;
    for (const ApiOperationInfo &row : apiOperationTable)
        provided << QString::fromLatin1(row.name);
    QStringList tested;
    for (const OperationCase &c : operationCases())
        tested << QString::fromLatin1(c.name);
    EXPECT_EQ(tested.size(), 125);
    EXPECT_EQ(QSet<QString>(tested.begin(), tested.end()).size(), tested.size());
    EXPECT_EQ(tested, provided);
}

} // namespace
} // namespace tavrin
