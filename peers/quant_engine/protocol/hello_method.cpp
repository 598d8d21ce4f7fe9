/*
 * Settles the handshake: it checks the client's version, then each capability the client insists
 * on, and only then answers with what the engine offers. The list used for checking is the same
 * one that is sent back, so the two cannot disagree. Nothing is remembered here from one call to
 * the next.
 */
#include "quant_engine/protocol/hello_method.h"

#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/engine_limits.h"
#include "quant_engine/protocol/parameter_reader.h"

namespace tavrin {

namespace {

void checkVersion(const JsonObject &params, const QString &key, qint64 wanted)
{
    const JsonValue &value = ParameterReader::required(params, key, {});
    if (!value.isInteger())
        throw EngineFailure(QStringLiteral("invalid_type"), key);
    // toInt64 yields an optional, and an empty one differs from any number, so an integer too
    // large to convert is also "unsupported_version".
    if (value.asNumber().toInt64() != wanted)
        throw EngineFailure(QStringLiteral("unsupported_version"), key);
}

} // namespace

JsonObject HelloMethod::answer(const JsonObject &params)
{
    ParameterReader::onlyKeys(params, {QStringLiteral("major"), QStringLiteral("minor"), QStringLiteral("required")}, {});
    // Both numbers are mandatory and must match exactly. Major goes first, so a request with both
    // wrong is refused at "major".
    checkVersion(params, QStringLiteral("major"), 1);
    checkVersion(params, QStringLiteral("minor"), 0);
    const QStringList capabilities = EngineLimits::capabilities();
    // Leaving the list out asks for nothing in particular, but a null is refused as not being an
    // array.
    if (const JsonValue *required = params.find(u"required")) {
        const JsonArray &list = ParameterReader::array(*required, QStringLiteral("required"));
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString path = QStringLiteral("required.") + QString::number(i);
            // The whole text is compared, version suffix included: "chart.studies/2" is not met by
            // "chart.studies/1". If it is the second entry, the path is "required.1".
            if (!capabilities.contains(ParameterReader::text(list.at(i), path)))
                throw EngineFailure(QStringLiteral("missing_capability"), path);
        }
    }
    JsonArray offered;
    for (const QString &capability : capabilities)
        offered.append(capability);
    return JsonObject{{QStringLiteral("major"), 1},
                      {QStringLiteral("minor"), 0},
                      {QStringLiteral("capabilities"), offered},
                      {QStringLiteral("max_request_bytes"), QString::number(EngineLimits::maxRequestBytes)},
                      {QStringLiteral("max_response_bytes"), QString::number(EngineLimits::maxResponseBytes)},
                      {QStringLiteral("financial_authority"), QStringLiteral("native-ledger")},
                      {QStringLiteral("bridge_id"), EngineLimits::bridgeId()}};
}

} // namespace tavrin
