#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

namespace tavrin {

class AppNavigation;
class AppNotice;
class DependencyContainer;
class HttpAppState;
class UserInfoService;

// What the HTTP clients need of the rest of the application, looked up at
// the moment of use in the dependency container (so the order of start-up
// registrations does not matter): the stored user and tokens, the global
// state, the navigation and the notices; and the session stamp.
class HttpEnvironment {
public:
    explicit HttpEnvironment(DependencyContainer &container);
    // Over the container of the process and AccountSession::capture.
    static std::shared_ptr<HttpEnvironment> forProcess();

    QString sessionStamp() const { return sessionStamp_(); }
    void setSessionStamp(std::function<QString()> stamp) { sessionStamp_ = std::move(stamp); }

    std::shared_ptr<UserInfoService> userInfo() const;
    std::shared_ptr<AppNavigation> navigation() const;

    // The global state's language tag; "en-US" (the global service's first
    // locale) while no global state is registered.
    QString languageTag() const;
    bool isSignedIn() const;
    void setSignedOut() const;

    // The stored access token and token type, each empty when missing.
    QString accessToken() const;
    QString tokenType() const;
    // The signed-in user's id, the empty text when none is stored.
    QString userId() const;

    // Shows the notice for the given time; dropped when no notice
    // presenter is registered.
    void showNotice(const QString &text, std::chrono::milliseconds duration = std::chrono::seconds(3)) const;

    // The user ids of developer accounts, whose error notices also show
    // the failing address (a deployment setting).
    const QStringList &developerAccountIds() const { return developerAccountIds_; }
    void setDeveloperAccountIds(QStringList ids) { developerAccountIds_ = std::move(ids); }

private:
    DependencyContainer &container_;
    std::function<QString()> sessionStamp_;
    QStringList developerAccountIds_;
};

} // namespace tavrin
