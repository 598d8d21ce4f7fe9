#pragma once

#include <QCoroTask>
#include <QNetworkCookie>
#include <QString>
#include <QUrl>

#include <memory>

class QWebEngineProfile;

namespace tavrin {

// The web view's profile: its storage, cache and cookies live in the
// folder "windows_support_webview" under the support folder given. Pages
// that are open at the same time share one environment per folder (two
// Chromium profiles must not share a storage folder); it is disposed when
// the last page that holds it lets it go, which must be after that page's
// web view has gone.
class WebViewEnvironment {
public:
    // "windows_support_webview"
    static QString folderName();
    static std::shared_ptr<WebViewEnvironment> open(const QString &supportFolder);

    ~WebViewEnvironment();
    WebViewEnvironment(const WebViewEnvironment &) = delete;
    WebViewEnvironment &operator=(const WebViewEnvironment &) = delete;

    QWebEngineProfile *profile() const noexcept { return profile_; }
    const QString &storageFolder() const noexcept { return folder_; }

    // Sets the cookie for pages of the origin and completes once the cookie
    // store reports it added (the store only works once a page of the
    // profile has loaded something, such as "about:blank"); StateError when it is not confirmed within
    // ten seconds (the store dropped it).
    QCoro::Task<void> setCookie(QNetworkCookie cookie, QUrl origin);

private:
    explicit WebViewEnvironment(QString folder);

    QString folder_;
    QWebEngineProfile *profile_;
};

} // namespace tavrin
