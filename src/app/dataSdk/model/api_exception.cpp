#include "app/dataSdk/model/api_exception.h"

#include "app/dataSdk/model/api_base_response_model.h"
#include "app/dataSdk/utils/http_failure.h"
#include "app/utils/format/key_text.h"

namespace tavrin {

namespace {

bool isUnauthorisedBodyCode(qint64 code)
{
    return code == 10010 || code == 10016;
}

QString keyOfStatus(int status)
{
    switch (status) {
    case 400: return QStringLiteral("api_400");
    case 401: return QStringLiteral("api_401");
    case 403: return QStringLiteral("api_403");
    case 404: return QStringLiteral("api_404");
    case 500: return QStringLiteral("api_500");
    case 502: return QStringLiteral("api_502");
    default: return QStringLiteral("api_badResponse");
    }
}

QString ownMessageOr(const HttpFailure &failure, const QString &key)
{
    return !failure.message().isEmpty() ? failure.message() : keyText(key);
}

std::shared_ptr<const ApiException> fromBadAnswer(const HttpFailure &failure)
{
    const int status = failure.response() ? failure.response()->status : -2;
    const JsonValue body = failure.response() ? failure.response()->data : JsonValue();
    QString serverMsg;
    qint64 bodyCode = 100000;
    if (body.isObject()) {
        try {
            const auto envelope = ApiBaseResponseModel<JsonValue>::fromJson(body.asObject());
            serverMsg = envelope.msg;
            bodyCode = envelope.code;
        } catch (const std::exception &) {
            return std::make_shared<ApiException>(-2, keyText(QStringLiteral("api_unknownResponse")));
        }
    }
    const QString msg = !serverMsg.isEmpty() ? serverMsg : keyText(keyOfStatus(status));
    if (status == 401 && isUnauthorisedBodyCode(bodyCode))
        return std::make_shared<UnauthorisedException>(msg);
    return std::make_shared<ApiException>(status, msg);
}

} // namespace

ApiException::ApiException(qint64 code, QString msg) : TavrinException(std::move(msg)), code_(code) {}

QString ApiException::toString() const
{
    return QString::number(code_) + msg();
}

std::shared_ptr<const ApiException> ApiException::create(const HttpFailure &failure)
{
    switch (failure.kind()) {
    case HttpFailureKind::connectionTimeout:
        return std::make_shared<BadRequestException>(keyText(QStringLiteral("api_connectionTimeout")));
    case HttpFailureKind::sendTimeout:
        return std::make_shared<BadRequestException>(keyText(QStringLiteral("api_sendTimeout")));
    case HttpFailureKind::receiveTimeout:
        return std::make_shared<BadRequestException>(keyText(QStringLiteral("api_receiveTimeout")));
    case HttpFailureKind::badCertificate:
        return std::make_shared<BadRequestException>(ownMessageOr(failure, QStringLiteral("api_unknownNetwork")));
    case HttpFailureKind::badResponse:
        return fromBadAnswer(failure);
    case HttpFailureKind::cancel:
        return std::make_shared<BadRequestException>(keyText(QStringLiteral("api_cancel")));
    case HttpFailureKind::connectionError:
        return std::make_shared<BadRequestException>(keyText(QStringLiteral("api_connectionError")));
    case HttpFailureKind::unknown:
        break;
    }
    return std::make_shared<BadRequestException>(ownMessageOr(failure, QStringLiteral("api_unknownNetwork")));
}

std::shared_ptr<const ApiException> apiBusinessRejection(const std::exception &error)
{
    const auto *failure = dynamic_cast<const HttpFailure *>(&error);
    if (!failure || failure->kind() != HttpFailureKind::badResponse || !failure->response() || !failure->apiError())
        return nullptr;
    const HttpResponse &answer = *failure->response();
    if (answer.status < 200 || answer.status > 299 || !answer.data.isObject())
        return nullptr;
    const JsonValue *code = answer.data.asObject().find(u"code");
    if (!code || !code->isInteger())
        return nullptr;
    const std::optional<qint64> value = code->asNumber().toInt64();
    if (!value || *value == 0 || *value != failure->apiError()->code())
        return nullptr;
    return failure->apiError();
}

} // namespace tavrin
