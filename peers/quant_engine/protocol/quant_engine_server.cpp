/*
 * Turns the bytes of one request into the bytes of one response. respond parses the text,
 * checkEnvelope proves its shape, serve picks the method by name, and envelope wraps the result; a
 * refusal thrown along the way becomes an ok:false response through failure. The server itself is
 * const: chart sessions, runs and signal sessions are reached through shared instances, which is
 * how a later request finds what an earlier one opened.
 */
#include "quant_engine/protocol/quant_engine_server.h"

#include "quant_engine/chart/chart_sessions.h"
#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/calculate_method.h"
#include "quant_engine/protocol/describe_method.h"
#include "quant_engine/protocol/engine_limits.h"
#include "quant_engine/protocol/hello_method.h"
#include "quant_engine/strategy/run_registry.h"
#include "quant_engine/strategy/signal_sessions.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"

#include <new>

namespace tavrin {

namespace {

// The body is spliced in as it stands, so it must already be complete JSON text. Only the id is
// serialised here.
QByteArray envelope(const JsonValue &id, bool ok, QByteArrayView body)
{
    QByteArray out;
    out.reserve(body.size() + 96);
    out.append("{\"format\":\"ziv.desktop-response\",\"schema_version\":1,\"id\":");
    Json::appendCompact(out, id);
    out.append(ok ? ",\"ok\":true,\"body\":" : ",\"ok\":false,\"body\":");
    out.append(body);
    out.append('}');
    return out;
}

QByteArray failure(const JsonValue &id, const QString &code, const QString &path)
{
    return envelope(id, false,
                    Json::compact(JsonObject{{QStringLiteral("code"), code}, {QStringLiteral("path"), path}}));
}

// Strict in both directions: unknown keys are refused first, then missing ones, then wrong values,
// each at the key concerned. serve's arguments depend on this check, because it establishes that
// method is text and params an object.
void checkEnvelope(const JsonObject &request)
{
    const auto invalid = [](const QString &path) { throw EngineFailure(QStringLiteral("invalid_envelope"), path); };
    static const QStringList keys = {QStringLiteral("format"), QStringLiteral("schema_version"), QStringLiteral("id"),
                                     QStringLiteral("method"), QStringLiteral("params")};
    for (const JsonMember &member : request) {
        if (!keys.contains(member.key))
            invalid(member.key);
    }
    for (const QString &key : keys) {
        if (!request.contains(key))
            invalid(key);
    }
    if (request.value(u"format") != JsonValue(QStringLiteral("ziv.desktop-request")))
        invalid(QStringLiteral("format"));
    const JsonValue version = request.value(u"schema_version");
    if (!version.isInteger() || version.asNumber().toInt64() != 1)
        invalid(QStringLiteral("schema_version"));
    if (!request.value(u"id").isString())
        invalid(QStringLiteral("id"));
    if (!request.value(u"method").isString())
        invalid(QStringLiteral("method"));
    if (!request.value(u"params").isObject())
        invalid(QStringLiteral("params"));
}

// Returns the body as JSON text. The calculation and chart session methods write theirs directly,
// while the others return an object that is compacted here.
QByteArray serve(const QString &method, const JsonObject &params)
{
    if (method == u"hello")
        return Json::compact(HelloMethod::answer(params));
    if (method == u"chart.describe")
        return Json::compact(DescribeMethod::answer(params));
    if (method == u"chart.calculate")
        return CalculateMethod::answer(params);
    // An unknown name with this prefix is not refused here; it falls through the tables below and
    // ends as "unsupported_method".
    if (method.startsWith(u"chart.session.")) {
        ChartSessions &charts = ChartSessions::instance();
        if (method == u"chart.session.open")
            return charts.open(params);
        if (method == u"chart.session.tick")
            return charts.tick(params);
        if (method == u"chart.session.close")
            return charts.close(params);
    }
    RunRegistry &runs = RunRegistry::instance();
    using Call = JsonObject (RunRegistry::*)(const JsonObject &);
    // Maps each name to a member function, so a new method with this signature needs only a new
    // row. Names are compared in full.
    static const std::pair<const char16_t *, Call> runMethods[] = {
        {u"backtest.open", &RunRegistry::open},     {u"backtest.append", &RunRegistry::append},
        {u"backtest.start", &RunRegistry::start},   {u"backtest.poll", &RunRegistry::poll},
        {u"backtest.page", &RunRegistry::page},     {u"backtest.cancel", &RunRegistry::cancel},
        {u"backtest.close", &RunRegistry::close}};
    for (const auto &[name, call] : runMethods) {
        if (method == QStringView(name))
            return Json::compact((runs.*call)(params));
    }
    SignalSessions &sessions = SignalSessions::instance();
    using SessionCall = JsonObject (SignalSessions::*)(const JsonObject &);
    static const std::pair<const char16_t *, SessionCall> sessionMethods[] = {
        {u"signals.open", &SignalSessions::open},
        {u"signals.advance", &SignalSessions::advance},
        {u"signals.advance_multi", &SignalSessions::advanceMulti},
        {u"signals.indicator", &SignalSessions::indicator},
        {u"signals.close", &SignalSessions::close}};
    for (const auto &[name, call] : sessionMethods) {
        if (method == QStringView(name))
            return Json::compact((sessions.*call)(params));
    }
    throw EngineFailure(QStringLiteral("unsupported_method"), QStringLiteral("method"));
}

} // namespace

// Also the answer to text that does not parse and to JSON that is not an object; no id has been
// read at that point.
QByteArray QuantEngineServer::emptyFrame()
{
    return failure(JsonValue(), QStringLiteral("malformed_frame"), QStringLiteral("frame"));
}

QByteArray QuantEngineServer::oversizedFrame()
{
    return failure(JsonValue(), QStringLiteral("request_too_large"), QStringLiteral("frame"));
}

QByteArray QuantEngineServer::respond(QByteArrayView request) const
{
    // Declared outside the try block so that the handlers below can still return it.
    JsonValue id;
    try {
        JsonValue decoded;
        try {
            JsonParseOptions options;
            // Both limits are handed to the parser, so too deep a nesting is stopped during
            // parsing.
            options.maxDepth = EngineLimits::maxDepth;
            options.maxBytes = EngineLimits::maxRequestBytes;
            decoded = Json::parse(request, options);
        } catch (const FormatException &) {
            return emptyFrame();
        }
        if (!decoded.isObject())
            return emptyFrame();
        const JsonObject &object = decoded.asObject();
        // Taken before the envelope is checked, so a request refused for a missing method, for
        // example, still gets its own id back. An id that is not text is left out of the response.
        if (object.value(u"id").isString())
            id = object.value(u"id");
        checkEnvelope(object);
        const QByteArray body = serve(object.value(u"method").asString(), object.value(u"params").asObject());
        // Sets 160 bytes aside for the envelope, so the largest body let through is 67108864 - 160
        // = 67108704 bytes. Throwing here turns the result into an ordinary refusal.
        if (body.size() + 160 > EngineLimits::maxResponseBytes)
            throw EngineFailure(QStringLiteral("response_too_large"), QStringLiteral("studies"));
        return envelope(id, true, body);
    } catch (const EngineFailure &refusal) {
        return failure(id, refusal.code(), refusal.path());
    } catch (const std::bad_alloc &) {
        return failure(id, QStringLiteral("out_of_memory"), QString());
    } catch (const std::exception &) {
        return failure(id, QStringLiteral("internal_error"), QString());
    }
}

} // namespace tavrin
