/*
 * Reads a strategy's run parameters from its source and stored record, and holds the draft the
 * parameters dialog edits. The values found at construction stay fixed in values_, and their types
 * later decide how an edited text is read back. setField and setJson change texts without checking
 * them; switchToJson and confirm do the decoding and put a failure into message_. confirm also
 * checks the quantity against the selected dataset before the workflow stores anything.
 */
#include "app/quant/presentation/setup/controllers/quant_strategy_parameter_values.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <QRegularExpression>

namespace tavrin {

namespace {

// No nested or overlapping repetition: the scan stays linear on any source.
const QRegularExpression &parameterCall()
{
    // Finds calls such as .parameters.get('fast', 10) whose default is a literal; a computed
    // default or a call without one is passed over. Capture 1 is the name, capture 2 the literal
    // including its quotes.
    static const QRegularExpression pattern(QStringLiteral(
        R"(\.parameters\.get\([ \t]*['"]([A-Za-z_][A-Za-z0-9_]*)['"][ \t]*,[ \t]*)"
        R"((['"][^'"\r\n]*['"]|-?[0-9]+(?:\.[0-9]+)?|True|False)[ \t]*\))"));
    return pattern;
}

JsonValue defaultValue(const QString &text)
{
    if (text == QLatin1String("True"))
        return true;
    if (text == QLatin1String("False"))
        return false;
    // Drops the two quotes: 'abc' has 5 characters, and the 3 from index 1 are kept.
    if (text.startsWith(QLatin1Char('\'')) || text.startsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    // A decimal stays text so that its digits survive: 0.10 does not turn into 0.1.
    if (text.contains(QLatin1Char('.')))
        return text;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok ? JsonValue(number) : JsonValue(text);
}

} // namespace

JsonObject quantStrategyParameterValues(const JsonObject &record)
{
    JsonObject values;
    const JsonValue source = record.value(u"source");
    const QString text = source.isString() ? source.asString()
                         : source.isNull() ? QString()
                                           : QString::fromUtf8(Json::compact(source));
    auto matches = parameterCall().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        values.insert(match.captured(1), defaultValue(match.captured(2)));
    }
    const JsonValue stored = record.value(u"parameters");
    if (stored.isObject())
        for (const auto &[name, value] : stored.asObject())
            values.insert(name, value);
    return values;
}

QString quantParameterText(const JsonValue &value)
{
    return value.isString() ? value.asString() : QString::fromUtf8(Json::compact(value));
}

QuantStrategyParametersDraft::QuantStrategyParametersDraft(const JsonObject &record, std::optional<QString> strategyId)
    : values_(quantStrategyParameterValues(record)), strategyId_(std::move(strategyId))
{
    for (const auto &[name, value] : values_)
        fields_.append({name, quantParameterText(value)});
    json_ = QString::fromUtf8(Json::pretty(values_));
    // With no parameters there would be no field to edit, so the draft opens in JSON mode.
    jsonMode_ = values_.isEmpty();
}

// An unknown name changes nothing.
void QuantStrategyParametersDraft::setField(const QString &name, const QString &text)
{
    for (auto &[field, value] : fields_)
        if (field == name)
            value = text;
}

// The original value's type decides how a text is read. A text parameter stays text even if it
// looks like a number; the others are decoded as JSON, so 12 becomes a number and abc throws.
JsonObject QuantStrategyParametersDraft::collect(bool trimTexts) const
{
    JsonObject map;
    for (const auto &[name, text] : fields_) {
        if (values_.value(name).isString())
            map.insert(name, trimTexts ? text.trimmed() : text);
        else
            map.insert(name, decodeQuantJson(text));
    }
    return map;
}

void QuantStrategyParametersDraft::switchToJson()
{
    // Already in JSON mode: rebuilding from the fields would discard what was typed into the JSON.
    if (jsonMode_) {
        message_.reset();
        return;
    }
    try {
        // collect throws before anything is assigned, so a failure leaves both the JSON text and
        // the mode as they were.
        json_ = QString::fromUtf8(Json::pretty(collect(false)));
        jsonMode_ = true;
        message_.reset();
    } catch (const FormatException &failure) {
        message_ = failure.toString();
    }
}

// Parameters without a quantity pass unchecked, and without a dataset just the positive whole
// number is required.
void QuantStrategyParametersDraft::checkQuantity(const JsonObject &parameters, const std::optional<JsonObject> &dataset)
{
    if (!parameters.contains(u"quantity"))
        return;
    // Parsed from the text form, so the number 2 and the text "2" are treated alike.
    const QuantDecimal quantity = QuantDecimal::parse(quantParameterText(parameters.value(u"quantity")));
    if (quantity <= QuantDecimal::zero || !quantity.multipleOf(QuantDecimal::one))
        throw FormatException(QStringLiteral("每次开仓合约数量须为正整数"));
    if (!dataset)
        return;
    const JsonValue instrument = dataset->value(u"instrument");
    if (!instrument.isObject())
        return;
    const QuantDecimal minimum = QuantDecimal::parse(quantParameterText(instrument.asObject().value(u"minimum_quantity")));
    const QuantDecimal step = QuantDecimal::parse(quantParameterText(instrument.asObject().value(u"quantity_step")));
    // With a minimum of 10 and a step of 5, 15 passes, 12 fails the step and 5 fails the minimum.
    if (quantity < minimum || !quantity.multipleOf(step))
        throw FormatException(QStringLiteral("数量须至少为 ") + minimum.toString() + QStringLiteral("，且为 ") +
                              step.toString() + QStringLiteral(" 的整数倍"));
}

bool QuantStrategyParametersDraft::confirm(QuantReplayWorkflow &workflow)
{
    try {
        // The workflow may have moved to another strategy while the dialog was open; saving then
        // would give that one these parameters.
        if (workflow.strategyId() != strategyId_)
            throw StateError(QStringLiteral("当前策略已切换，请重新打开参数"));
        JsonObject parameters;
        if (jsonMode_) {
            const JsonValue decoded = decodeQuantJson(json_);
            if (!decoded.isObject())
                throw FormatException(QStringLiteral("参数必须为 JSON 对象"));
            parameters = decoded.asObject();
        } else {
            parameters = collect(true);
        }
        checkQuantity(parameters, workflow.service().datasets().selected());
        workflow.saveStrategyParameters(parameters);
        message_.reset();
        return true;
    } catch (const std::exception &failure) {
        QString text = exceptionText(failure);
        // Cuts the 11 characters of StateError's prefix, leaving the message itself for the
        // dialog.
        if (text.startsWith(QLatin1String("Bad state: ")))
            text = text.mid(11);
        message_ = text;
        return false;
    }
}

} // namespace tavrin
