/*
 * Holds a parameter's inputs as text and builds a JSON candidate from them on demand. Fields are
 * filled from an existing parameter or from defaults, and save() passes the candidate to the
 * validator before returning it.
 */
#include "app/modules/home/widgets/quant/source_workspace/controllers/python_parameter_form.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

QString textForm(const JsonValue &value)
{
    if (value.isBool())
        return value.asBool() ? QStringLiteral("true") : QStringLiteral("false");
    // A number gives its own text, so the input shows it without a conversion through a
    // floating-point value here.
    if (value.isNumber())
        return value.asNumber().text();
    return value.toString();
}

} // namespace

PythonParameterForm::PythonParameterForm(std::optional<JsonObject> initial, Validator validator)
    : validator_(std::move(validator))
{
    editing_ = initial.has_value();
    const JsonObject source = initial.value_or(JsonObject());
    id = source.contains(u"id") ? textForm(source.value(u"id")) : QStringLiteral("parameter");
    label = source.contains(u"label") ? textForm(source.value(u"label")) : QStringLiteral("参数");
    // A missing or non-string type keeps the member's default, "integer".
    if (source.value(u"type").isString())
        type_ = source.value(u"type").asString();
    value = source.contains(u"value") ? textForm(source.value(u"value")) : QStringLiteral("14");
    minimum = source.contains(u"minimum") ? textForm(source.value(u"minimum")) : QString();
    maximum = source.contains(u"maximum") ? textForm(source.value(u"maximum")) : QString();
}

QString PythonParameterForm::title() const
{
    return editing_ ? QStringLiteral("编辑 Python 参数") : QStringLiteral("添加 Python 参数");
}

bool PythonParameterForm::hasRange() const
{
    return type_ == u"integer" || type_ == u"decimal";
}

void PythonParameterForm::setType(const QString &type)
{
    type_ = type;
    // Bounds typed for the former type are dropped, so candidate() leaves them out. The value is
    // reset for a boolean only.
    minimum.clear();
    maximum.clear();
    if (type == u"boolean")
        value = QStringLiteral("false");
}

JsonObject PythonParameterForm::candidate() const
{
    JsonObject parameter;
    parameter.append(QStringLiteral("id"), id.trimmed());
    parameter.append(QStringLiteral("label"), label.trimmed());
    parameter.append(QStringLiteral("type"), type_);
    // Only the exact texts "true" and "false" become JSON booleans. Anything else stays a string
    // for the validator to judge, and so do numbers: 14 is passed as "14".
    if (type_ == u"boolean" && (value == u"true" || value == u"false"))
        parameter.append(QStringLiteral("value"), value == u"true");
    else
        parameter.append(QStringLiteral("value"), value);
    // An empty bound is left out entirely, not passed as an empty string.
    if (!minimum.isEmpty())
        parameter.append(QStringLiteral("minimum"), minimum);
    if (!maximum.isEmpty())
        parameter.append(QStringLiteral("maximum"), maximum);
    return parameter;
}

std::optional<JsonObject> PythonParameterForm::save()
{
    try {
        // Without a validator every candidate is accepted.
        if (validator_)
            validator_(candidate());
    } catch (const TavrinException &failure) {
        // Only a TavrinException counts as a refusal; other exceptions reach the caller. A later
        // success does not clear this text.
        error_ = failure.message();
        return std::nullopt;
    }
    return candidate();
}

} // namespace tavrin
