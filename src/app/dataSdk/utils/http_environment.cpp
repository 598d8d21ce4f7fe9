/*
 * Answers what the HTTP layer asks about the application by looking up the service in the
 * container on each call. No service found is kept, so one registered or replaced later is used
 * from the next call on, and a missing one leads to a fallback value or a null pointer. The
 * session stamp is the exception: its function is taken at construction.
 */
#include "app/dataSdk/utils/http_environment.h"

#include "app/dataSdk/utils/http_app_state.h"
#include "app/services/account/account_session.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/log/log.h"
#include "app/utils/model/json_text_form.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/utils/notice/app_notice.h"

namespace tavrin {

// The container is held by reference and must outlive this object.
HttpEnvironment::HttpEnvironment(DependencyContainer &container)
    : container_(container), sessionStamp_(AccountSession::captureFunction())
{
}

std::shared_ptr<HttpEnvironment> HttpEnvironment::forProcess()
{
    return std::make_shared<HttpEnvironment>(DependencyContainer::instance());
}

std::shared_ptr<UserInfoService> HttpEnvironment::userInfo() const
{
    return container_.tryFind<UserInfoService>();
}

std::shared_ptr<AppNavigation> HttpEnvironment::navigation() const
{
    return container_.tryFind<AppNavigation>();
}

QString HttpEnvironment::languageTag() const
{
    const auto state = container_.tryFind<HttpAppState>();
    return state ? state->languageTag() : QStringLiteral("en-US");
}

bool HttpEnvironment::isSignedIn() const
{
    const auto state = container_.tryFind<HttpAppState>();
    // Without a registered state the user counts as signed out.
    return state && state->isSignedIn();
}

void HttpEnvironment::setSignedOut() const
{
    // Can be const because the change happens in the service that was found, not in this object.
    if (const auto state = container_.tryFind<HttpAppState>())
        state->setSignedOut();
}

QString HttpEnvironment::accessToken() const
{
    const auto users = userInfo();
    // A missing service and a missing entry both give the empty text, so callers can't tell them
    // apart.
    return users ? users->getOne<QString>(UserStoreKey::token).value_or(QString()) : QString();
}

QString HttpEnvironment::tokenType() const
{
    const auto users = userInfo();
    return users ? users->getOne<QString>(UserStoreKey::tokenType).value_or(QString()) : QString();
}

QString HttpEnvironment::userId() const
{
    const auto users = userInfo();
    // Read as a JSON value, not as a QString like the tokens, and only then turned into text, so
    // the id need not be stored as a string.
    const std::optional<JsonValue> id = users ? users->getOne(UserStoreKey::id) : std::nullopt;
    return id ? jsonTextForm(*id) : QString();
}

void HttpEnvironment::showNotice(const QString &text, std::chrono::milliseconds duration) const
{
    if (const auto notice = container_.tryFind<AppNotice>())
        notice->showNotice(text, duration);
    else
        Log::w(QStringLiteral("HttpUtil: no notice presenter is registered; a notice was dropped"));
}

} // namespace tavrin
