#include "app/data/providers/api_answer_decoding.h"

#include "app/dataSdk/model/envelope_read_failure.h"
#include "app/dataSdk/models/lenient/lenient_json.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/model/model_reader.h"

namespace tavrin {

namespace {

// The JSON type of a value, without its content (an answer may carry
// tokens or personal data, and failure texts end up in logs).
QString typeOf(const JsonValue &value)
{
    if (value.isNull())
        return QStringLiteral("null");
    if (value.isBool())
        return QStringLiteral("bool");
    if (value.isNumber())
        return QStringLiteral("number");
    if (value.isString())
        return QStringLiteral("text");
    if (value.isArray())
        return QStringLiteral("list");
    return QStringLiteral("object");
}

} // namespace

const JsonObject &requiredHolderPart(const JsonValue &part)
{
    if (!part.isObject())
        throw FormatException(QStringLiteral("data: expected an object for every part, found %1").arg(typeOf(part)));
    return part.asObject();
}

ApiBaseResponseModel<CoinDTO<SupportCoinDTO>>::ObjectFactory ApiDataDecoder<CoinDTO<SupportCoinDTO>>::object()
{
    return [](const JsonObject &json) {
        return CoinDTO<SupportCoinDTO>::fromJson(
            json, {}, [](const std::optional<QString> &key, const JsonValue &value) {
                return SupportCoinDTO::fromJson(value.isObject() ? value.asObject() : JsonObject(), key);
            });
    };
}

ApiBaseResponseModel<TokenDTO<JsonValue>>::ObjectFactory ApiDataDecoder<TokenDTO<JsonValue>>::object()
{
    return [](const JsonObject &json) {
        return TokenDTO<JsonValue>::fromJson(json, [](const JsonValue &info) { return info; });
    };
}

const JsonObject &Envelope::answerObject(const JsonValue &answer)
{
    if (!answer.isObject())
        throw FormatException(
            QStringLiteral("The answer of the application API is not a JSON object: found %1").arg(typeOf(answer)));
    return answer.asObject();
}

qint64 SelfDecodedData<qint64>::read(const JsonValue &data)
{
    return LenientJson::wholeNumber(data).value_or(0);
}

SelfDecodedHead SelfDecodedHead::read(const JsonObject &answer, qint64 codeWhenAbsent, bool msgAsTextForm)
{
    try {
        const ModelReader r(answer);
        const qint64 code = r.integer(u"code").integerOnly().orDefault(codeWhenAbsent);
        QString msg = msgAsTextForm ? r.text(u"msg").orDefault(QString())
                                    : r.text(u"msg").stringOnly().orDefault(QString());
        return SelfDecodedHead{code, std::move(msg)};
    } catch (const std::exception &error) {
        logEnvelopeReadFailure(QStringLiteral("ApiProvider"), answer, error);
        throw;
    }
}

} // namespace tavrin
