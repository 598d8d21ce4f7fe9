// A stand-in engine peer for the client's tests: it speaks the engine's
// frames on standard input and output and misbehaves as its scenario file
// says (see FaultPeer::serve for the actions a method's rule may name). It takes no arguments and gets no environment, so the scenario is
// the file "scenario.json" beside the executable. Never bundled.

#include "app/quant/ziv/ziv_frame_reader.h"
#include "app/utils/json/json_value.h"

#include <QCoreApplication>
#include <QtEndian>
#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
// The Windows C runtime calls this array _environ; the define lets probe() use one name on both
// platforms.
#define environ _environ
#else
extern char **environ;
#endif

namespace tavrin {
namespace {

// The greeting used when the scenario has no "hello" of its own. The byte limits are decimal
// strings, not JSON numbers.
JsonObject defaultHello()
{
    return JsonObject{
        {QStringLiteral("major"), 1},
        {QStringLiteral("minor"), 0},
        {QStringLiteral("capabilities"),
         JsonArray{QStringLiteral("desktop.exact-json/1"), QStringLiteral("backtest.cash-long/1")}},
        {QStringLiteral("max_request_bytes"), QStringLiteral("4194304")},
        {QStringLiteral("max_response_bytes"), QStringLiteral("67108864")},
        {QStringLiteral("financial_authority"), QStringLiteral("native-ledger")},
        {QStringLiteral("bridge_id"), QStringLiteral("fault-peer")},
    };
}

// Reads an optional integer member. A missing key, a value of another type or one that does not
// fit 64 bits gives the fallback, so a "delay_ms" written as a string counts as 0.
qint64 integer(const JsonObject &object, QStringView key, qint64 fallback = 0)
{
    const JsonValue *value = object.find(key);
    return value && value->isInteger() ? value->asNumber().toInt64().value_or(fallback) : fallback;
}

// Gathers count bytes over as many reads as it takes. False means the input ended or failed first,
// even if part of the bytes had arrived; a count of 0 succeeds at once, which lets an empty body
// through.
bool readExactly(char *buffer, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const std::size_t got = std::fread(buffer + done, 1, count - done, stdin);
        if (got == 0)
            return false;
        done += got;
    }
    return true;
}

void writeRaw(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    // Output to a pipe is buffered in full, so without the flush the client could wait for an
    // answer that never left this process.
    std::fflush(stdout);
}

// A frame header announcing any length, with no body behind it.
QByteArray header(quint32 length)
{
    // The value's bytes are copied straight from memory, so they must be in network order first:
    // 258 becomes 00 00 01 02.
    const quint32 bigEndian = qToBigEndian(length);
    return QByteArray(reinterpret_cast<const char *>(&bigEndian), 4);
}

void writeFrame(const QByteArray &body)
{
    writeRaw(ZivFrameReader::frame(body));
}

// The request's id goes back as it came, which lets the client pair answers with requests even
// when they arrive out of order.
JsonObject envelope(const JsonValue &id, bool ok, const JsonObject &body)
{
    return JsonObject{{QStringLiteral("format"), QStringLiteral("ziv.desktop-response")},
                      {QStringLiteral("schema_version"), 1},
                      {QStringLiteral("id"), id},
                      {QStringLiteral("ok"), ok},
                      {QStringLiteral("body"), body}};
}

// Writes count filler bytes in chunks: 10000 goes out as 4096, 4096 and 1808. Zero or less writes
// nothing. If the client does not drain the pipe, a large count blocks here and so holds up the
// answer too.
void writeStderr(qint64 count)
{
    const QByteArray chunk(4096, 'e');
    while (count > 0) {
        const qint64 part = std::min<qint64>(count, chunk.size());
        std::fwrite(chunk.constData(), 1, std::size_t(part), stderr);
        count -= part;
    }
    std::fflush(stderr);
}

// Keeps the process alive without reading or answering, until it is killed from outside.
[[noreturn]] void hang()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

// Reports what the process was started with, so that a test can check it. The program's own name
// is left out of the arguments.
JsonObject probe(const QStringList &arguments)
{
    JsonArray args;
    for (const QString &argument : arguments.mid(1))
        args.append(argument);
    JsonArray environment;
    // The array ends with a null pointer; the first test covers an environment that is itself
    // null.
    for (char **entry = environ; entry && *entry; ++entry)
        environment.append(QString::fromLocal8Bit(*entry));
    return JsonObject{{QStringLiteral("arguments"), args},
                      {QStringLiteral("environment"), environment},
                      {QStringLiteral("working_directory"),
                       QString::fromStdString(std::filesystem::current_path().string())}};
}

// One peer run: the scenario, and the requests held back by "batch" rules.
class FaultPeer {
public:
    FaultPeer(JsonObject scenario, QStringList arguments)
        : scenario_(std::move(scenario)), arguments_(std::move(arguments))
    {
    }

    // Serves one request at a time on this thread, so a rule's delay also holds back the requests
    // behind it. A frame is a 4-byte big-endian length and then the body; input that ends inside a
    // frame is treated like input that ends between two.
    int run()
    {
        writeStderr(integer(scenario_, u"start_stderr"));
        for (;;) {
            char head[4];
            if (!readExactly(head, 4))
                return endOfInput();
            const quint32 length = qFromBigEndian<quint32>(head);
            // Left uninitialized because readExactly either fills it completely or ends the run.
            QByteArray body(qsizetype(length), Qt::Uninitialized);
            if (!readExactly(body.data(), length))
                return endOfInput();
            const JsonObject request = Json::parse(QByteArrayView(body)).toObject();
            serve(request, body.size());
        }
    }

private:
    // The normal end is exit code 0. With "on_eof" set to "ignore" this never returns, which
    // imitates a peer that does not stop when its input closes.
    int endOfInput()
    {
        if (scenario_.value(u"on_eof").toString() == QLatin1String("ignore"))
            hang();
        return 0;
    }

    // A method's rule, or, for a rule {"sequence": [rules]}, the rule of
    // this call: the first call takes the first, and the last stays.
    JsonObject rule(const QString &method)
    {
        const JsonObject methods = scenario_.value(u"methods").toObject();
        if (const JsonValue *found = methods.find(method)) {
            const JsonObject chosen = found->toObject();
            const JsonArray steps = chosen.value(u"sequence").toArray();
            if (steps.isEmpty())
                return chosen;
            qsizetype &calls = calls_[method];
            // With three steps, calls 1, 2, 3 and 4 take steps 0, 1, 2 and 2.
            return steps.at(std::min(calls++, steps.size() - 1)).toObject();
        }
        if (method == QLatin1String("probe"))
            return JsonObject{{QStringLiteral("action"), QStringLiteral("probe")}};
        // An empty rule, not the scenario's "default", so a misbehaving default still leaves the
        // greeting intact.
        if (method == QLatin1String("hello"))
            return {};
        return scenario_.value(u"default").toObject();
    }

    // Carries out one rule: stderr output first, then the delay, then the action. An absent or
    // unknown action falls through to the ordinary successful answer at the end.
    void serve(const JsonObject &request, qsizetype requestBytes)
    {
        const JsonValue id = request.value(u"id");
        const QString method = request.value(u"method").toString();
        const JsonObject r = rule(method);
        writeStderr(integer(r, u"stderr"));
        std::this_thread::sleep_for(std::chrono::milliseconds(integer(r, u"delay_ms")));
        const QString action = r.value(u"action").toString();
        const JsonObject body = r.value(u"body").toObject();
        // Only this request stays unanswered; unlike hang(), the loop goes on reading and serves
        // the next one.
        if (action == QLatin1String("hang"))
            return;
        if (action == QLatin1String("exit"))
            std::exit(0);
        if (action == QLatin1String("fail"))
            return writeFrame(Json::compact(envelope(id, false, body)));
        if (action == QLatin1String("probe"))
            return writeFrame(Json::compact(envelope(id, true, probe(arguments_))));
        // The process id shows a test whether two answers came from the same process.
        if (action == QLatin1String("echo"))
            return writeFrame(Json::compact(envelope(
                id, true,
                JsonObject{{QStringLiteral("params"), request.value(u"params")},
                           {QStringLiteral("process"), QString::number(QCoreApplication::applicationPid())}})));
        // The size of the request's body, without the 4-byte header.
        if (action == QLatin1String("echo_size"))
            return writeFrame(Json::compact(envelope(
                id, true, JsonObject{{QStringLiteral("request_bytes"), QString::number(requestBytes)}})));
        if (action == QLatin1String("crash_mid_frame")) {
            const QByteArray whole = Json::compact(envelope(id, true, body));
            const QByteArray framed = ZivFrameReader::frame(whole);
            // The header announces the whole body but only half follows: for 100 bytes, 54 are
            // sent. writeRaw has flushed them, so they arrive although _Exit skips the usual
            // cleanup.
            writeRaw(framed.left(4 + whole.size() / 2));
            std::_Exit(70);
        }
        if (action == QLatin1String("garbage")) {
            // Latin-1 turns each character up to U+00FF into one byte, so a scenario can spell
            // bytes that are not valid UTF-8. Framed, they are a bad body; unframed, the client
            // takes the first four for a length.
            const QByteArray bytes = r.value(u"bytes").toString().toLatin1();
            return r.value(u"framed").toBool() ? writeFrame(bytes) : writeRaw(bytes);
        }
        // The cast wraps, so a length of -1 announces 4294967295 bytes.
        if (action == QLatin1String("frame_length"))
            return writeRaw(header(quint32(integer(r, u"length"))));
        if (action == QLatin1String("sized"))
            return writeFrame(sized(id, integer(r, u"length")));
        if (action == QLatin1String("duplicate")) {
            const QByteArray answer = Json::compact(envelope(id, true, body));
            writeFrame(answer);
            return writeFrame(answer);
        }
        if (action == QLatin1String("extra_key")) {
            JsonObject wrong = envelope(id, true, body);
            // Placed beside the envelope's own members, not inside the body.
            wrong.append(QStringLiteral("extra"), true);
            return writeFrame(Json::compact(wrong));
        }
        if (action == QLatin1String("batch")) {
            std::vector<JsonValue> &held = held_[method];
            held.push_back(id);
            // With a count of 3, ids 1, 2 and 3 are answered as 3, 2, 1. A count of 1 or less
            // answers at once.
            if (qint64(held.size()) < integer(r, u"count"))
                return;
            // Answered last first: out of the order they were asked in.
            for (auto it = held.rbegin(); it != held.rend(); ++it)
                writeFrame(Json::compact(envelope(*it, true, JsonObject{{QStringLiteral("id"), *it}})));
            held.clear();
            return;
        }
        // A "hello" rule that sets only a delay, for example, still gets the scenario's greeting;
        // one with a "body" replaces it.
        const JsonObject answer = method == QLatin1String("hello") && !r.contains(u"body")
                                      ? scenario_.value(u"hello").toObject()
                                      : body;
        writeFrame(Json::compact(envelope(id, true, answer)));
    }

    // An answer whose frame body is exactly length bytes long.
    static QByteArray sized(const JsonValue &id, qint64 length)
    {
        // The padding character needs no escaping in JSON, so each one adds exactly one byte. If
        // the empty envelope takes 120 bytes, a length of 1000 needs a pad of 880. The length must
        // be at least that of the empty envelope.
        const auto withPad = [&id](qsizetype pad) {
            return Json::compact(envelope(id, true, JsonObject{{QStringLiteral("pad"), QString(pad, u'x')}}));
        };
        return withPad(qsizetype(length) - withPad(0).size());
    }

    JsonObject scenario_;
    QStringList arguments_;
    std::map<QString, std::vector<JsonValue>> held_;
    // Calls so far by method, counted only where the rule is a sequence.
    std::map<QString, qsizetype> calls_;
};

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
#ifdef _WIN32
    // In text mode Windows rewrites line ends and takes byte 0x1A for the end of input, which
    // would break the binary lengths and the bodies.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // Has to exist before the executable's directory and the arguments can be asked for.
    QCoreApplication application(argc, argv);
    QFile file(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("scenario.json")));
    tavrin::JsonObject scenario;
    // Without a readable file the scenario stays empty: "hello" gets the default greeting, "probe"
    // still works and other methods succeed with an empty body.
    if (file.open(QIODevice::ReadOnly))
        scenario = tavrin::Json::parse(QByteArrayView(file.readAll())).toObject();
    // "hello" replaces the whole greeting; "hello_changes" sets some of its
    // members.
    if (!scenario.contains(u"hello")) {
        // For example, "hello_changes" of {"major": 2} gives the default greeting with another
        // major version. It is not looked at when "hello" is present.
        tavrin::JsonObject hello = tavrin::defaultHello();
        for (const tavrin::JsonMember &member : scenario.value(u"hello_changes").toObject())
            hello.insert(member.key, member.value);
        scenario.insert(QStringLiteral("hello"), hello);
    }
    return tavrin::FaultPeer(std::move(scenario), QCoreApplication::arguments()).run();
}
