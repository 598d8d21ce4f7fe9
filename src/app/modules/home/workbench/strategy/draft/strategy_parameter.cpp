/*
 * Converts the run parameters of a strategy draft between their stored JSON and checked values.
 * Reading goes field by field through small helpers that throw on the first bad field, and writing
 * produces every key, with null for an absent optional, so the reader accepts what the writer
 * made. The type names and the finite-number checks are also open to other code; the draft's node
 * reader uses the latter for node parameters.
 */
#include "app/modules/home/workbench/strategy/draft/strategy_parameter.h"

#include "app/modules/home/workbench/strategy/document/composition_type_error.h"
#include "app/utils/errors/exceptions.h"

#include <array>
#include <cmath>

namespace tavrin {
namespace {

// Indexed by the enumerator's value, so the order must match StrategyParameterType. These texts
// are what stored drafts contain: renaming one makes drafts that use the old name fail in
// fromJson().
constexpr std::array<const char16_t *, 6> parameterTypeNames{u"integer", u"decimal", u"percentage",
                                                             u"enumeration", u"boolean", u"text"};

// Being noreturn, it lets callers use the pointer they just tested without a further branch. For
// key "id" and expected "a text" the message reads: "id" must be a text.
[[noreturn]] void failParameterField(QStringView key, QStringView expected)
{
    throw CompositionTypeError(QStringLiteral("\"%1\" must be %2").arg(key, expected));
}

// An empty text passes. A JSON null does not, since it is not a string, and fails just like a
// missing key.
QString requiredParameterText(const JsonObject &json, QStringView key)
{
    const JsonValue *value = json.find(key);
    if (!value || !value->isString())
        failParameterField(key, u"a text");
    return value->asString();
}

// Absent and null both mean "no bound". Another JSON type and a number that is not finite fail
// with different exceptions, and the type is tested first because the finite check needs a number.
std::optional<JsonNumber> optionalParameterNumber(const JsonObject &json, QStringView key)
{
    const JsonValue *value = json.find(key);
    if (!value || value->isNull())
        return std::nullopt;
    if (!value->isNumber())
        failParameterField(key, u"a number or null");
    if (!strategyNumberIsFinite(value->asNumber()))
        throw FormatException(QStringLiteral("parameter"));
    return value->asNumber();
}

// The counterpart of optionalParameterNumber(): nothing is written as null, which that reader
// turns back into nothing.
JsonValue optionalNumberJson(const std::optional<JsonNumber> &number)
{
    return number ? JsonValue(*number) : JsonValue();
}

} // namespace

// The enumerator is used directly as an index, so it must be one of the declared values.
QString strategyParameterTypeName(StrategyParameterType type)
{
    return QString::fromUtf16(parameterTypeNames[std::size_t(type)]);
}

// The match is exact, including case: "integer" is found at index 0 and gives the first
// enumerator, while "Integer" gives nothing.
std::optional<StrategyParameterType> strategyParameterTypeFromName(QStringView name)
{
    for (std::size_t i = 0; i < parameterTypeNames.size(); ++i)
        if (name == QStringView(parameterTypeNames[i]))
            return StrategyParameterType(i);
    return std::nullopt;
}

// The conversion serves the check alone. An integer too long for a double's precision still
// passes, and the stored number itself is not rounded.
bool strategyNumberIsFinite(const JsonNumber &number)
{
    return std::isfinite(number.toDouble());
}

// Walks nested arrays and objects and stops at the first number that fails. An empty container
// passes, and in {"a": [1, 2]} both list elements are tested.
bool strategyNumbersAreFinite(const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::Type::Number:
        return strategyNumberIsFinite(value.asNumber());
    case JsonValue::Type::Array:
        for (const JsonValue &element : value.asArray())
            if (!strategyNumbersAreFinite(element))
                return false;
        return true;
    case JsonValue::Type::Object:
        for (const JsonMember &member : value.asObject())
            if (!strategyNumbersAreFinite(member.value))
                return false;
        return true;
    // The remaining kinds contain no numbers, so there is nothing to refuse.
    default:
        return true;
    }
}

// Stores the values as given. The checks on stored data are in fromJson(), so code that builds a
// parameter directly must bring consistent values itself.
StrategyParameter::StrategyParameter(QString id, QString name, QString displayName, StrategyParameterType type,
                                     JsonValue defaultValue, std::optional<JsonNumber> minimum,
                                     std::optional<JsonNumber> maximum, std::optional<JsonNumber> step,
                                     bool optimizable, QString description, QStringList options,
                                     std::optional<QString> binding)
    : id_(std::move(id)), name_(std::move(name)), displayName_(std::move(displayName)), type_(type),
      defaultValue_(std::move(defaultValue)), minimum_(std::move(minimum)), maximum_(std::move(maximum)),
      step_(std::move(step)), optimizable_(optimizable), description_(std::move(description)),
      options_(std::move(options)), binding_(std::move(binding))
{
}

// Fields are read in a fixed order, so with several bad ones the first decides which exception the
// caller sees. The object is built only after the last check, so a failure leaves nothing half
// made.
StrategyParameter StrategyParameter::fromJson(const JsonObject &json)
{
    QString id = requiredParameterText(json, u"id");
    QString name = requiredParameterText(json, u"name");
    QString displayName = requiredParameterText(json, u"displayName");
    const QString typeName = requiredParameterText(json, u"type");
    const std::optional<StrategyParameterType> type = strategyParameterTypeFromName(typeName);
    if (!type)
        throw ArgumentError(QStringLiteral("No enum value with that name"), QStringLiteral("type"));
    // The default is the one required field that may be of any JSON kind except null. It can
    // therefore be a list or an object, which is why the recursive number check is used here.
    const JsonValue *defaultValue = json.find(u"default");
    if (!defaultValue || defaultValue->isNull())
        failParameterField(u"default", u"a value");
    if (!strategyNumbersAreFinite(*defaultValue))
        throw FormatException(QStringLiteral("parameter"));
    std::optional<JsonNumber> minimum = optionalParameterNumber(json, u"minimum");
    std::optional<JsonNumber> maximum = optionalParameterNumber(json, u"maximum");
    std::optional<JsonNumber> step = optionalParameterNumber(json, u"step");
    // From here on the fields are optional: null passes, but a value of the wrong type is still an
    // error instead of being ignored.
    const JsonValue optimizable = json.value(u"optimizable");
    if (!optimizable.isNull() && !optimizable.isBool())
        failParameterField(u"optimizable", u"a boolean or null");
    const JsonValue description = json.value(u"description");
    if (!description.isNull() && !description.isString())
        failParameterField(u"description", u"a text or null");
    const JsonValue options = json.value(u"options");
    if (!options.isNull() && !options.isArray())
        failParameterField(u"options", u"a list or null");
    QStringList optionTexts;
    // One element that is not a text rejects the whole parameter; it is not skipped.
    for (const JsonValue &option : options.toArray()) {
        if (!option.isString())
            failParameterField(u"options", u"a list of texts");
        optionTexts.append(option.asString());
    }
    const JsonValue binding = json.value(u"binding");
    if (!binding.isNull() && !binding.isString())
        failParameterField(u"binding", u"a text or null");
    // A null binding becomes no binding, which stays distinct from an empty text.
    return StrategyParameter(std::move(id), std::move(name), std::move(displayName), *type, *defaultValue,
                             std::move(minimum), std::move(maximum), std::move(step), optimizable.toBool(),
                             description.toString(), std::move(optionTexts),
                             binding.isString() ? std::optional<QString>(binding.asString()) : std::nullopt);
}

// Writes all twelve keys whatever the values are. A key added here needs its reader in fromJson(),
// and the reserved size counts the appends.
JsonObject StrategyParameter::toJson() const
{
    JsonArray options;
    options.reserve(options_.size());
    for (const QString &option : options_)
        options.append(option);
    JsonObject json;
    json.reserve(12);
    json.append(QStringLiteral("id"), id_);
    json.append(QStringLiteral("name"), name_);
    json.append(QStringLiteral("displayName"), displayName_);
    json.append(QStringLiteral("type"), strategyParameterTypeName(type_));
    json.append(QStringLiteral("default"), defaultValue_);
    json.append(QStringLiteral("minimum"), optionalNumberJson(minimum_));
    json.append(QStringLiteral("maximum"), optionalNumberJson(maximum_));
    json.append(QStringLiteral("step"), optionalNumberJson(step_));
    json.append(QStringLiteral("optimizable"), optimizable_);
    json.append(QStringLiteral("description"), description_);
    json.append(QStringLiteral("options"), std::move(options));
    json.append(QStringLiteral("binding"), binding_ ? JsonValue(*binding_) : JsonValue());
    return json;
}

// The id, type and binding cannot be changed this way. For a bound or step, an unset change means
// "keep", so a minimum of 5 can become 10 but cannot be cleared through Changes.
StrategyParameter StrategyParameter::copyWith(const Changes &changes) const
{
    return StrategyParameter(id_, changes.name.value_or(name_), changes.displayName.value_or(displayName_), type_,
                             changes.defaultValue.value_or(defaultValue_),
                             changes.minimum ? changes.minimum : minimum_, changes.maximum ? changes.maximum : maximum_,
                             changes.step ? changes.step : step_, changes.optimizable.value_or(optimizable_),
                             changes.description.value_or(description_), changes.options.value_or(options_),
                             binding_);
}

} // namespace tavrin
