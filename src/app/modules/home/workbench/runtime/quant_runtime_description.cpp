/*
 * Turns two kinds of outside JSON into typed values. read throws on bytes that are not a JSON
 * object, returns a message for an object that fails a check, and otherwise gives the fields.
 * readProbeAnswer makes no such difference and gives none for either.
 */
#include "app/modules/home/workbench/runtime/quant_runtime_description.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

namespace tavrin {

namespace {

// The number may be written 1 or 1.0; the text "1" and the value true do not pass.
bool isNumberOne(const JsonValue &value)
{
    return value.isNumber() && value.asNumber().toDouble() == 1.0;
}

std::optional<QString> nonEmptyText(const JsonObject &object, QStringView key)
{
    const JsonValue value = object.value(key);
    if (!value.isString() || value.asString().isEmpty())
        return std::nullopt;
    return value.asString();
}

} // namespace

std::variant<QuantRuntimeDescription, QString> QuantRuntimeDescription::read(const QByteArray &bytes)
{
    const JsonValue parsed = Json::parse(QByteArrayView(bytes), JsonParseOptions{64, sizeLimit});
    if (!parsed.isObject())
        throw FormatException(QStringLiteral("The runtime description is not an object"));
    const JsonObject &description = parsed.asObject();
    const JsonValue verified = description.value(u"verified");
    // The protocol version is compared as text, unlike the schema version, and verified must be a
    // real boolean, so the text "true" is refused.
    if (!isNumberOne(description.value(u"schema_version"))
        || description.value(u"protocol_version") != JsonValue(QStringLiteral("1.0")) || !verified.isBool()
        || !verified.asBool())
        return QStringLiteral("本机运行环境清单版本不兼容或尚未通过验证。");
    const std::optional<QString> python = nonEmptyText(description, u"python_relative_path");
    const std::optional<QString> environment = nonEmptyText(description, u"environment_relative_path");
    const std::optional<QString> sdkVersion = nonEmptyText(description, u"sdk_version");
    if (!python || !environment || !sdkVersion)
        return QStringLiteral("本机运行环境清单缺少必要字段。");
    return QuantRuntimeDescription{*python, *environment, *sdkVersion};
}

std::optional<QuantRuntimeDescription::ProbeAnswer> QuantRuntimeDescription::readProbeAnswer(const QByteArray &output)
{
    try {
        // The temporary text lives to the end of this statement, long enough for the view that
        // parse reads. Trimming drops the line end of a printed answer.
        const JsonValue answer = Json::parse(QStringView(QString::fromLocal8Bit(output).trimmed()));
        if (!answer.isObject())
            return std::nullopt;
        const JsonObject &object = answer.asObject();
        const JsonValue version = object.value(u"version");
        const JsonValue pythonVersion = object.value(u"python_version");
        const JsonValue implementation = object.value(u"python_implementation");
        if (!version.isString() || !pythonVersion.isString() || !implementation.isString())
            return std::nullopt;
        // The order is fixed by ProbeAnswer; all three are QString, so a swap would compile
        // unnoticed.
        return ProbeAnswer{implementation.asString(), pythonVersion.asString(), version.asString()};
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

} // namespace tavrin
