/*
 * Checks which text tradeErrorMessage() picks for a failed order request, and that the text
 * survives translation. The first test feeds it a table of exception pointers: a usable msg in the
 * response body wins, then the wrapped API error, then a sentence for the kind of failure. The
 * second takes the sentence with a status in it through the desktop text catalogue.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/trade_error_message.h"

#include "app/dataSdk/model/api_exception.h"
#include "app/dataSdk/utils/http_failure.h"
#include "app/dataSdk/utils/http_response.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

// Builds a failure as the HTTP client would report it. The body is attached together with a status
// and is dropped without one; the wrapped API error is independent of both.
HttpFailure failure(HttpFailureKind kind, std::optional<int> status = std::nullopt, JsonValue body = {},
                    std::optional<QString> wrapped = std::nullopt)
{
    HttpFailure error(kind, HttpRequestOptions{});
    if (status) {
        HttpResponse response;
        response.status = *status;
        response.data = std::move(body);
        error.withResponse(response);
    }
    if (wrapped)
        error.withApiError(std::make_shared<ApiException>(500, *wrapped));
    return error;
}

TEST(TradeErrorMessageTest, TheServersWordsThenTheKindOfFailure)
{
    struct Case {
        const char *name;
        std::function<std::exception_ptr()> error;
        const char *text;
    };
    // Takes the error by value with its own type, so the exception pointer holds the full
    // HttpFailure, ApiException or StateError and not a base part of it.
    const auto of = [](auto error) { return [error] { return std::make_exception_ptr(error); }; };
    // The blanks around the text are there to be trimmed. Its case also carries a wrapped error,
    // which must lose to the body.
    const JsonObject withMsg{{QStringLiteral("msg"), QStringLiteral("  余额不足 ")}};
    // A msg that is a number is still shown, here as "42".
    const JsonObject numericMsg{{QStringLiteral("msg"), JsonValue(42)}};
    // Blanks count as no message, so the case using this falls through to the wrapped error even
    // though its status is 200.
    const JsonObject blankMsg{{QStringLiteral("msg"), QStringLiteral("  ")}};
    const Case cases[] = {
        {"body msg", of(failure(HttpFailureKind::badResponse, 400, withMsg, QStringLiteral("wrapped"))), "余额不足"},
        {"numeric body msg", of(failure(HttpFailureKind::badResponse, 400, numericMsg)), "42"},
        {"wrapped refusal", of(failure(HttpFailureKind::badResponse, 200, blankMsg, QStringLiteral(" 当前价格不可用 "))),
         "当前价格不可用"},
        {"HTTP 500 without msg", of(failure(HttpFailureKind::badResponse, 500, JsonValue(QStringLiteral("oops")))),
         "交易服务返回异常（500）。"},
        {"bad response without status", of(failure(HttpFailureKind::badResponse)), "交易服务返回异常。"},
        {"connection time-out", of(failure(HttpFailureKind::connectionTimeout)), "请求超时，请检查网络连接后重试。"},
        {"send time-out", of(failure(HttpFailureKind::sendTimeout)), "请求超时，请检查网络连接后重试。"},
        {"receive time-out", of(failure(HttpFailureKind::receiveTimeout)), "请求超时，请检查网络连接后重试。"},
        {"no connection", of(failure(HttpFailureKind::connectionError)), "无法连接交易服务，请检查网络后重试。"},
        {"cancelled", of(failure(HttpFailureKind::cancel)), "交易请求未完成，请稍后重试。"},
        {"certificate", of(failure(HttpFailureKind::badCertificate)), "交易请求未完成，请稍后重试。"},
        {"api exception", of(ApiException(7, QStringLiteral(" closed "))), "closed"},
        {"blank api exception", of(ApiException(7, QStringLiteral(" "))), "交易请求未完成，请稍后重试。"},
        {"other failure", of(StateError(QStringLiteral("x"))), "交易请求未完成，请稍后重试。"},
        {"nothing", [] { return std::exception_ptr(); }, "交易请求未完成，请稍后重试。"},
    };
    // The pointer is made when the case runs, and the last case hands over a null one, which must
    // give the general text.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tradeErrorMessage(c.error()), QString::fromUtf8(c.text));
    }
}

// The status sits inside the sentence, so the catalogue must carry the
// sentence as a template for every language to keep it.
TEST(TradeErrorMessageTest, TheStatusSurvivesTranslation)
{
    // No body and no wrapped error are given, so the sentence built around 503 is what comes back.
    const QString zh = tradeErrorMessage(std::make_exception_ptr(failure(HttpFailureKind::badResponse, 503)));
    // The source text is Chinese already and has to come back unchanged.
    EXPECT_EQ(desktopTextForLanguage(zh, QStringLiteral("zh")), zh);
    EXPECT_EQ(desktopTextForLanguage(zh, QStringLiteral("en")),
              QStringLiteral("The trading service answered with an error (503)."));
    // The exact wording is left open for these languages. A text equal to the Chinese one would
    // mean that the template was not matched, and one without 503 that the status was lost.
    for (const char *lang : {"ja", "ko", "ar", "vi", "th"}) {
        SCOPED_TRACE(lang);
        const QString shown = desktopTextForLanguage(zh, QString::fromLatin1(lang));
        EXPECT_NE(shown, zh);
        EXPECT_TRUE(shown.contains(QStringLiteral("503")));
    }
}

} // namespace
} // namespace tavrin
