// The engine executable on its pipes: frames in, frames out, refusals for
// frames that carry no request, and an orderly end at the end of input.

#include "support/test_support.h"

#include "app/utils/json/json_value.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The length goes out as four bytes with the highest first: 4194304 is 0x00400000 and becomes 00
// 40 00 00. The reading loop in run() must use the same order.
QByteArray header(quint32 size)
{
    QByteArray out(4, '\0');
    // The conversion to char keeps only the low eight bits, so no mask is needed after the shift.
    out[0] = char(size >> 24);
    out[1] = char(size >> 16);
    out[2] = char(size >> 8);
    out[3] = char(size);
    return out;
}

// The length counts the body alone, without its four header bytes.
QByteArray frame(const QByteArray &body)
{
    return header(quint32(body.size())) + body;
}

// A complete, valid request in which only the id varies, so that a test can tell which frame an
// answer belongs to.
QByteArray hello(const char *id)
{
    return Json::compact(JsonObject{{QStringLiteral("format"), QStringLiteral("ziv.desktop-request")},
                                    {QStringLiteral("schema_version"), 1},
                                    {QStringLiteral("id"), QString::fromUtf8(id)},
                                    {QStringLiteral("method"), QStringLiteral("hello")},
                                    {QStringLiteral("params"), JsonObject{{QStringLiteral("major"), 1}, {QStringLiteral("minor"), 0}}}});
}

struct EngineRun {
    // Stays at -1 if the engine never started, which matches neither of the exit codes 0 and 1
    // that the tests expect.
    int exitCode = -1;
    std::vector<JsonObject> answers;
    QByteArray rest; // bytes after the last whole frame
};

// Starts the engine, writes the input, closes its standard input and
// reads every answer frame.
EngineRun run(const QByteArray &input)
{
    QProcess process;
    process.start(test::buildPath(QStringLiteral("bundle/MacOS/zoz-ozadeve-dezi")), {});
    EngineRun result;
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "the engine did not start (is tavrin-quant-engine built?)";
        // The failure above does not stop the test by itself. The empty result makes the caller's
        // check on the number of answers fail as well.
        return result;
    }
    process.write(input);
    // Marks the end of input once the pending bytes are written. Without it the engine would go on
    // waiting for another frame and the wait below would run into its limit.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    result.exitCode = process.exitCode();
    QByteArray output = process.readAllStandardOutput();
    while (output.size() >= 4) {
        // Each byte passes through quint8 first, because char may be signed: a byte of 0x80 or
        // more would otherwise be extended with ones and spoil the higher bytes.
        const quint32 size = (quint32(quint8(output[0])) << 24) | (quint32(quint8(output[1])) << 16)
                             | (quint32(quint8(output[2])) << 8) | quint32(quint8(output[3]));
        // A frame cut short is left in the output and ends up in rest, where the tests that expect
        // an empty rest notice it.
        if (output.size() < 4 + qsizetype(size))
            break;
        result.answers.push_back(Json::parse(output.mid(4, size)).asObject());
        output.remove(0, 4 + size);
    }
    result.rest = output;
    return result;
}

QString idOf(const JsonObject &answer)
{
    return answer.value(u"id").toString();
}

QString codeOf(const JsonObject &answer)
{
    return answer.value(u"body").toObject().value(u"code").toString();
}

TEST(FramePipe, AnswersFramesInOrderAndExitsCleanlyAtTheEndOfInput)
{
    const EngineRun result = run(frame(hello("a.1")) + frame(hello("a.2")) + frame(hello("a.3")));
    EXPECT_EQ(result.exitCode, 0);
    // Fatal, unlike the checks around it, because the lines below index into the answers.
    ASSERT_EQ(result.answers.size(), 3u);
    EXPECT_EQ(idOf(result.answers[0]), QStringLiteral("a.1"));
    EXPECT_EQ(idOf(result.answers[2]), QStringLiteral("a.3"));
    EXPECT_EQ(result.answers[1].value(u"ok"), JsonValue(true));
    EXPECT_TRUE(result.rest.isEmpty());
}

TEST(FramePipe, RefusesEmptyAndOversizedFramesAndGoesOn)
{
    // Exactly 4 MiB is a request; one byte more is read past and refused.
    QByteArray largest = hello("big");
    // Spaces after a JSON value are allowed, so the padded body is still the same hello request,
    // now at exactly the limit.
    largest.append(QByteArray(4194304 - largest.size(), ' '));
    const QByteArray oversized(4194305, ' ');
    // The last hello shows that the engine skips exactly the refused body. If it stopped too early
    // or too late, it would take the wrong bytes for the next header.
    const EngineRun result = run(frame({}) + frame(largest) + frame(oversized) + frame(hello("after")));
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_EQ(result.answers.size(), 4u);
    EXPECT_EQ(codeOf(result.answers[0]), QStringLiteral("malformed_frame"));
    EXPECT_EQ(result.answers[0].value(u"id"), JsonValue());
    EXPECT_EQ(idOf(result.answers[1]), QStringLiteral("big"));
    EXPECT_EQ(result.answers[1].value(u"ok"), JsonValue(true));
    EXPECT_EQ(codeOf(result.answers[2]), QStringLiteral("request_too_large"));
    EXPECT_EQ(idOf(result.answers[3]), QStringLiteral("after"));
}

TEST(FramePipe, EndsWithoutAnAnswerWhenTheInputStopsInsideAFrame)
{
    // Each input starts with a whole request, which must still get its answer before the engine
    // ends with 1. The two zero bytes need an explicit length, since a plain C string would end at
    // the first of them. The last case announces nearly 4 GiB and delivers 1,000 bytes.
    const struct {
        const char *what;
        QByteArray input;
    } cases[] = {
        {"inside the header", frame(hello("x")) + QByteArray("\0\0", 2)},
        {"inside the body", frame(hello("x")) + header(100) + QByteArray(10, ' ')},
        {"inside a huge frame", frame(hello("x")) + header(0xffffffffu) + QByteArray(1000, 'x')},
    };
    for (const auto &row : cases) {
        const EngineRun result = run(row.input);
        EXPECT_EQ(result.exitCode, 1) << row.what;
        EXPECT_EQ(result.answers.size(), 1u) << row.what;
        EXPECT_TRUE(result.rest.isEmpty()) << row.what;
    }
}

TEST(FramePipe, SurvivesGarbageFrames)
{
    QByteArray input;
    // Five bodies that must each get a refusal, followed by a good request. The first needs its
    // length given because it begins with a zero byte.
    for (const QByteArray &body : {QByteArray("\x00\x01\x02", 3), QByteArray("{\"format\":"), QByteArray(100000, '{'),
                                   QByteArray("{\"id\":\"g\",\"params\":{\"bars\":\"[\"}}"), QByteArray("null")})
        input += frame(body);
    input += frame(hello("still"));
    const EngineRun result = run(input);
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_EQ(result.answers.size(), 6u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(result.answers[i].value(u"ok"), JsonValue(false)) << i;
    // The fourth body is a readable object with an id, so its refusal carries "g" and not null.
    // The missing format is reported, and the broken bars text inside params is not.
    EXPECT_EQ(result.answers[3], Json::parse(QByteArrayLiteral(
                                      R"({"format":"ziv.desktop-response","schema_version":1,"id":"g","ok":false,)"
                                      R"("body":{"code":"invalid_envelope","path":"format"}})")).asObject());
    EXPECT_EQ(idOf(result.answers[5]), QStringLiteral("still"));
}

} // namespace
} // namespace tavrin
