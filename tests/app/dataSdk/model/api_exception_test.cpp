#include "app/dataSdk/model/api_exception.h"
#include "app/dataSdk/utils/http_failure.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tavrin {
namespace {

struct Translation {
    const char *name;
    HttpFailureKind kind;
    std::optional<int> status; // an answer with this status
    QByteArray contentType;
    QByteArray body;
    QString ownMessage;
    qint64 code;
    QString msg;
    bool unauthorised;
};

void PrintTo(const Translation &c, std::ostream *out) { *out << c.name; }

class ApiExceptionCreateTest : public ::testing::TestWithParam<Translation> {};

// keyText gives the key itself here: no translator is installed.
TEST_P(ApiExceptionCreateTest, TranslatesTheFailure)
{
    const Translation &c = GetParam();
    HttpFailure failure(c.kind, HttpRequestOptions{}, c.ownMessage);
    if (c.status) {
        HttpResponse answer;
        answer.status = *c.status;
        answer.data = c.contentType == "application/json" ? Json::parse(QByteArrayView(c.body)) : JsonValue(QString::fromUtf8(c.body));
        failure.withResponse(answer);
    }
    const std::shared_ptr<const ApiException> error = ApiException::create(failure);
    EXPECT_EQ(error->code(), c.code);
    EXPECT_EQ(error->msg(), c.msg);
    EXPECT_EQ(dynamic_cast<const UnauthorisedException *>(error.get()) != nullptr, c.unauthorised);
    EXPECT_EQ(dynamic_cast<const BadRequestException *>(error.get()) != nullptr, c.code == -1);
}

using K = HttpFailureKind;
const QByteArray json = "application/json";

INSTANTIATE_TEST_SUITE_P(
    Cases, ApiExceptionCreateTest,
    ::testing::Values(
        Translation{"ConnectionTimeout", K::connectionTimeout, {}, {}, {}, {}, -1, QStringLiteral("api_connectionTimeout"), false},
        Translation{"SendTimeout", K::sendTimeout, {}, {}, {}, {}, -1, QStringLiteral("api_sendTimeout"), false},
        Translation{"ReceiveTimeout", K::receiveTimeout, {}, {}, {}, {}, -1, QStringLiteral("api_receiveTimeout"), false},
        Translation{"Cancel", K::cancel, {}, {}, {}, {}, -1, QStringLiteral("api_cancel"), false},
        Translation{"ConnectionError", K::connectionError, {}, {}, {}, {}, -1, QStringLiteral("api_connectionError"), false},
        Translation{"BadCertificate", K::badCertificate, {}, {}, {}, QStringLiteral("untrusted"), -1,
                    QStringLiteral("untrusted"), false},
        Translation{"Unknown", K::unknown, {}, {}, {}, {}, -1, QStringLiteral("api_unknownNetwork"), false},
        Translation{"BadGatewayText", K::badResponse, 502, "text/html", "<html/>", {}, 502, QStringLiteral("api_502"), false},
        Translation{"BadGatewayMsg", K::badResponse, 502, json, R"({"msg":"busy"})", {}, 502, QStringLiteral("busy"), false},
        Translation{"BadGatewayEmptyMsg", K::badResponse, 502, json, R"({"msg":""})", {}, 502, QStringLiteral("api_502"), false},
        Translation{"SessionEnded", K::badResponse, 401, json, R"({"code":10016,"msg":"expired"})", {}, 401,
                    QStringLiteral("expired"), true},
        Translation{"SessionEnded10010", K::badResponse, 401, json, R"({"code":10010})", {}, 401, QStringLiteral("api_401"), true},
        Translation{"OtherUnauthorised", K::badResponse, 401, json, R"({"code":10017})", {}, 401, QStringLiteral("api_401"), false},
        Translation{"BadRequest", K::badResponse, 400, json, "{}", {}, 400, QStringLiteral("api_400"), false},
        Translation{"Forbidden", K::badResponse, 403, json, "{}", {}, 403, QStringLiteral("api_403"), false},
        Translation{"NotFound", K::badResponse, 404, json, "{}", {}, 404, QStringLiteral("api_404"), false},
        Translation{"ServerError", K::badResponse, 500, json, "{}", {}, 500, QStringLiteral("api_500"), false},
        Translation{"Teapot", K::badResponse, 418, json, "{}", {}, 418, QStringLiteral("api_badResponse"), false},
        Translation{"NoAnswer", K::badResponse, {}, {}, {}, {}, -2, QStringLiteral("api_badResponse"), false},
        Translation{"UnreadableEnvelope", K::badResponse, 500, json, R"({"code":"E1"})", {}, -2,
                    QStringLiteral("api_unknownResponse"), false}),
    [](const ::testing::TestParamInfo<Translation> &info) { return std::string(info.param.name); });

HttpFailure businessFailure(int status, qint64 bodyCode, qint64 exceptionCode)
{
    HttpResponse answer;
    answer.status = status;
    answer.data = JsonObject{{QStringLiteral("code"), bodyCode}};
    HttpFailure failure(HttpFailureKind::badResponse, HttpRequestOptions{});
    failure.withResponse(answer).withApiError(std::make_shared<ApiException>(exceptionCode, QStringLiteral("no")));
    return failure;
}

TEST(ApiBusinessRejectionTest, FindsOnlyABusinessRefusalOfA2xxAnswer)
{
    const HttpFailure refusal = businessFailure(200, 3, 3);
    EXPECT_EQ(apiBusinessRejection(refusal), refusal.apiError());
    EXPECT_EQ(refusal.apiError()->toString(), QStringLiteral("3no"));

    EXPECT_FALSE(apiBusinessRejection(businessFailure(500, 3, 3)));
    EXPECT_FALSE(apiBusinessRejection(businessFailure(200, 3, 4)));
    EXPECT_FALSE(apiBusinessRejection(businessFailure(200, 0, 0)));
    EXPECT_FALSE(apiBusinessRejection(HttpFailure(HttpFailureKind::receiveTimeout, HttpRequestOptions{})));
    EXPECT_FALSE(apiBusinessRejection(StateError(QStringLiteral("x"))));
}

} // namespace
} // namespace tavrin
