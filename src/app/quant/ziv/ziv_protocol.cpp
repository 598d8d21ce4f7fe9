/*
 * Builds the request envelopes for the engine and checks its answers strictly. A response passes
 * from bytes through decodeZivFrame() to responseBody(), which returns the body only when the
 * envelope matches in full and throws ZivCallFailure when the engine reports an error.
 * helloParams() states what is required, and checkHello() holds the engine's answer against it.
 */
#include "app/quant/ziv/ziv_protocol.h"

#include "app/quant/contracts/strict_json.h"
#include "app/quant/ziv/ziv_call_failure.h"
#include "app/quant/ziv/ziv_utf8.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

const QString kCapabilityExactJson = QStringLiteral("desktop.exact-json/1");
const QString kCapabilityCashLong = QStringLiteral("backtest.cash-long/1");

[[noreturn]] void protocolFault()
{
    // One text for all envelope faults, so callers cannot tell a wrong id from malformed JSON.
    throw StateError(QStringLiteral("response protocol/correlation"));
}

bool isInteger(const JsonValue *value, qint64 expected)
{
    // A missing member arrives as null and simply does not match, so callers can pass find()
    // results directly.
    return value && value->isInteger() && value->asNumber().toInt64() == expected;
}

bool isText(const JsonValue *value, QStringView expected)
{
    return value && value->isString() && value->asString() == expected;
}

// How a body value reads in a failure message: a text as it is, a missing
// value as "null", anything else as its JSON.
QString textForm(const JsonValue *value)
{
    if (!value)
        return QStringLiteral("null");
    if (value->isString())
        return value->asString();
    return QString::fromUtf8(Json::compact(*value));
}

} // namespace

JsonObject request(const QString &id, const QString &method, const JsonObject &params)
{
    JsonObject envelope;
    envelope.reserve(5);
    envelope.append(QStringLiteral("format"), QStringLiteral("ziv.desktop-request"));
    envelope.append(QStringLiteral("schema_version"), 1);
    envelope.append(QStringLiteral("id"), id);
    envelope.append(QStringLiteral("method"), method);
    envelope.append(QStringLiteral("params"), params);
    return envelope;
}

JsonValue decodeZivFrame(QByteArrayView bytes)
{
    return decodeQuantJson(zivUtf8(bytes));
}

JsonObject decodeResponse(QByteArrayView bytes, QStringView id)
{
    // Checked before parsing, so an oversized response costs no decoding.
    if (bytes.isEmpty() || bytes.size() > kZivMaxResponseBytes)
        throw StateError(QStringLiteral("response quota"));
    JsonValue envelope;
    try {
        // Only format errors become the protocol fault; other exceptions pass through unchanged.
        envelope = decodeZivFrame(bytes);
    } catch (const FormatException &) {
        protocolFault();
    }
    return responseBody(envelope, id);
}

JsonObject responseBody(const JsonValue &envelope, QStringView id)
{
    if (!envelope.isObject())
        protocolFault();
    const JsonObject &object = envelope.asObject();
    const JsonValue *ok = object.find(u"ok");
    const JsonValue *body = object.find(u"body");
    // Exactly five members, so an extra one is refused as well as a missing one. The id must equal
    // the request's, which keeps an answer to another call from being taken for this one.
    if (object.size() != 5 || !isText(object.find(u"format"), u"ziv.desktop-response")
        || !isInteger(object.find(u"schema_version"), 1) || !isText(object.find(u"id"), id) || !ok
        || !ok->isBool() || !body || !body->isObject())
        protocolFault();
    if (ok->asBool())
        return body->asObject();
    const JsonObject &failure = body->asObject();
    // Here the envelope is valid and the engine itself refused the call. A missing code or path
    // reads "null" and does not hide the failure.
    throw ZivCallFailure(textForm(failure.find(u"code")), textForm(failure.find(u"path")));
}

JsonObject helloParams()
{
    return JsonObject{{QStringLiteral("major"), 1},
                      {QStringLiteral("minor"), 0},
                      {QStringLiteral("required"), JsonArray{kCapabilityExactJson, kCapabilityCashLong}}};
}

void checkHello(const JsonObject &answer)
{
    const JsonValue *capabilities = answer.find(u"capabilities");
    // Dereferences capabilities unchecked, so it may be called only after the null and array
    // tests, as the order of the && chain below ensures.
    const auto offers = [capabilities](const QString &capability) {
        for (const JsonValue &item : capabilities->asArray()) {
            if (item.isString() && item.asString() == capability)
                return true;
        }
        return false;
    };
    // The version must be exactly 1.0. The byte limits are compared as texts, so the number
    // 4194304 in place of "4194304" is refused. Capabilities beyond the two required do no harm.
    const bool acceptable = isInteger(answer.find(u"major"), 1) && isInteger(answer.find(u"minor"), 0)
                            && capabilities && capabilities->isArray() && offers(kCapabilityExactJson)
                            && offers(kCapabilityCashLong)
                            && isText(answer.find(u"max_request_bytes"), u"4194304")
                            && isText(answer.find(u"max_response_bytes"), u"67108864")
                            && isText(answer.find(u"financial_authority"), u"native-ledger");
    if (!acceptable)
        throw StateError(QStringLiteral("incompatible engine capabilities"));
}

} // namespace tavrin
