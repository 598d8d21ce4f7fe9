/*
 * Turns a captured exception into the text shown to the user. tradeErrorMessage rethrows the
 * pointer to sort it by type: an HttpFailure goes through httpFailureText, which tries the msg in
 * the body, then the attached API error, then kindText, while an ApiException gives its own
 * message. Whatever yields no text ends in kFallback, so the result is not empty.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/trade_error_message.h"

#include "app/dataSdk/model/api_exception.h"
#include "app/dataSdk/utils/http_failure.h"
#include "app/dataSdk/utils/http_response.h"

#include <optional>

namespace tavrin {

namespace {

const QString kFallback = QStringLiteral("交易请求未完成，请稍后重试。");
// The catalogue holds this template, so the filled text translates with
// the status kept in its place.
const QString kStatusTemplate = QStringLiteral("交易服务返回异常（{0}）。");

QString scalarText(const JsonValue &value)
{
    if (value.isString())
        return value.asString();
    if (value.isNumber())
        return value.asNumber().text();
    if (value.isBool())
        return value.asBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Any other kind of value gives an empty text, which httpFailureText takes as no message.
    return {};
}

std::optional<QString> kindText(const HttpFailure &failure)
{
    switch (failure.kind()) {
    case HttpFailureKind::connectionTimeout:
    case HttpFailureKind::sendTimeout:
    case HttpFailureKind::receiveTimeout:
        return QStringLiteral("请求超时，请检查网络连接后重试。");
    case HttpFailureKind::badResponse:
        // A status of 503 reads 交易服务返回异常（503）。 and a missing response or a status of 0 takes the
        // sentence without a number.
        if (failure.response() && failure.response()->status > 0)
            return QString(kStatusTemplate).replace(QStringLiteral("{0}"), QString::number(failure.response()->status));
        return QStringLiteral("交易服务返回异常。");
    case HttpFailureKind::connectionError:
        return QStringLiteral("无法连接交易服务，请检查网络后重试。");
    // These kinds have no text of their own: nullopt leads to kFallback in tradeErrorMessage.
    case HttpFailureKind::badCertificate:
    case HttpFailureKind::cancel:
    case HttpFailureKind::unknown:
        break;
    }
    return std::nullopt;
}

std::optional<QString> httpFailureText(const HttpFailure &failure)
{
    if (failure.response() && failure.response()->data.isObject()) {
        if (const JsonValue *msg = failure.response()->data.asObject().find(u"msg")) {
            // A msg of blanks only counts as missing, and the search goes on to the API error.
            if (const QString text = scalarText(*msg).trimmed(); !text.isEmpty())
                return text;
        }
    }
    if (failure.apiError()) {
        if (const QString text = failure.apiError()->msg().trimmed(); !text.isEmpty())
            return text;
    }
    return kindText(failure);
}

} // namespace

QString tradeErrorMessage(const std::exception_ptr &error)
{
    // Rethrowing a null exception_ptr is undefined behaviour, so null is answered first.
    if (!error)
        return kFallback;
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure &failure) {
        return httpFailureText(failure).value_or(kFallback);
    } catch (const ApiException &refusal) {
        const QString text = refusal.msg().trimmed();
        return text.isEmpty() ? kFallback : text;
    } catch (...) {
    }
    return kFallback;
}

} // namespace tavrin
