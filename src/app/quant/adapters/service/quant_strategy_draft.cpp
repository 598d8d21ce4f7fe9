/*
 * Checks a strategy draft and turns it into the value to be stored. The checks run from cheap text
 * tests to schema validation and cloning, and the first failure throws before any value is built.
 * The id comes from the caller; the draft's own optional id is not read.
 */
#include "app/quant/adapters/service/quant_strategy_draft.h"

#include "app/quant/adapters/service/quant_placeholder_instrument.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <QRegularExpression>

namespace tavrin {

JsonObject QuantStrategyDraft::record(const QString &strategyId, const JsonValue &bindingId,
                                      const QuantSchemaValidator &validator) const
{
    static const QRegularExpression classPattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")));
    static const QRegularExpression timeframePattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[1-9][0-9]*(m|h|d)")));
    // Trimming the source only tests for blankness: it is stored with its whitespace, while the
    // name is stored trimmed. Both timeout bounds are allowed values.
    if (name.trimmed().isEmpty() || source.trimmed().isEmpty() || source.size() > 1048576 ||
        !classPattern.match(className).hasMatch() || callbackTimeoutMs < 100 || callbackTimeoutMs > 60000)
        throw ArgumentError(QStringLiteral("名称、源码、入口或超时预算不合法"));
    // Apart from the id, the placeholder's fields are fixed, so this tests whether the draft's
    // instrument id fits the contract. Only the id is stored.
    validator.validate(u"Instrument", quantPlaceholderInstrument(instrumentId));
    // "15m" passes; "0m", "01h" and "1D" do not.
    if (!timeframePattern.match(timeframe).hasMatch())
        throw ArgumentError(QStringLiteral("周期格式示例：1m、1h、1d"));
    const JsonValue storedParameters = quantJsonClone(parameters);
    // Without plots the list is stored empty, not left out.
    JsonArray capabilities;
    if (plots)
        capabilities.append(QStringLiteral("plots.write"));
    return JsonObject{{QStringLiteral("id"), strategyId},
                      {QStringLiteral("binding_id"), bindingId},
                      {QStringLiteral("name"), name.trimmed()},
                      {QStringLiteral("source"), source},
                      {QStringLiteral("class_name"), className},
                      {QStringLiteral("parameters"), storedParameters},
                      {QStringLiteral("instrument"), instrumentId},
                      {QStringLiteral("timeframe"), timeframe},
                      {QStringLiteral("capabilities"), capabilities},
                      {QStringLiteral("callback_timeout_ms"), callbackTimeoutMs},
                      {QStringLiteral("example_bars"), false}};
}

} // namespace tavrin
