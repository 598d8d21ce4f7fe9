/*
 * Builds the marketplace failures, pairing a code for programs with a text for the user. The
 * client's own failures have fixed pairs, while a refusal by the service keeps the code it came
 * with and takes its text from the HTTP status.
 */
#include "app/modules/home/workbench/marketplace/marketplace_request_failure.h"

namespace tavrin {

MarketplaceRequestFailure::MarketplaceRequestFailure(QString code, QString message)
    : TavrinException(std::move(message)), code_(std::move(code))
{
}

MarketplaceRequestFailure MarketplaceRequestFailure::accountChanged()
{
    return {QStringLiteral("ACCOUNT_CHANGED"), QStringLiteral("账户已切换，请重新加载模型市场")};
}

// Shows the same text as accountChanged(); only the code tells the two apart.
MarketplaceRequestFailure MarketplaceRequestFailure::identityMismatch()
{
    return {QStringLiteral("IDENTITY_MISMATCH"), QStringLiteral("账户已切换，请重新加载模型市场")};
}

MarketplaceRequestFailure MarketplaceRequestFailure::loginRequired()
{
    return {QStringLiteral("LOGIN_REQUIRED"), QStringLiteral("请登录 Tavrin 账户后重试")};
}

MarketplaceRequestFailure MarketplaceRequestFailure::responseTooLarge()
{
    return {QStringLiteral("RESPONSE_TOO_LARGE"), QStringLiteral("模型市场返回的数据超过大小限制")};
}

MarketplaceRequestFailure MarketplaceRequestFailure::invalidResponse()
{
    return {QStringLiteral("INVALID_RESPONSE"), QStringLiteral("模型市场响应无效，请稍后重试")};
}

MarketplaceRequestFailure MarketplaceRequestFailure::invalidPackage()
{
    return {QStringLiteral("INVALID_PACKAGE"), QStringLiteral("模型文件校验失败，请重新获取")};
}

// Shares its text with invalidPackage(), so callers that need the difference must compare code().
MarketplaceRequestFailure MarketplaceRequestFailure::packageIntegrity()
{
    return {QStringLiteral("PACKAGE_INTEGRITY"), QStringLiteral("模型文件校验失败，请重新获取")};
}

// The code does not affect the text and may be empty. A 2xx answer refused for its envelope code
// also ends in the default text.
MarketplaceRequestFailure MarketplaceRequestFailure::refused(int status, QString code)
{
    switch (status) {
    case 401: return {std::move(code), QStringLiteral("请登录 Tavrin 账户后重试")};
    case 403: return {std::move(code), QStringLiteral("你没有执行此操作的权限")};
    case 409: return {std::move(code), QStringLiteral("作品状态已改变，请刷新后重试")};
    case 503: return {std::move(code), QStringLiteral("模型市场服务尚未就绪，请稍后重试")};
    default: return {std::move(code), QStringLiteral("模型市场操作未完成，请刷新后重试")};
    }
}

} // namespace tavrin
