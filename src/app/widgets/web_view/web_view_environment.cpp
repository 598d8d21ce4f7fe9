#include "app/widgets/web_view/web_view_environment.h"

#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

#include <QCoroFuture>
#include <QDir>
#include <QHash>
#include <QPromise>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <chrono>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

constexpr auto kCookieConfirmation = 10s;

QHash<QString, std::weak_ptr<WebViewEnvironment>> &openEnvironments()
{
    static QHash<QString, std::weak_ptr<WebViewEnvironment>> environments;
    return environments;
}

// Chromium reports a domain cookie with a leading dot.
QString bareDomain(QString domain)
{
    if (domain.startsWith(QLatin1Char('.')))
        domain.remove(0, 1);
    return domain.toLower();
}

bool sameCookie(const QNetworkCookie &reported, const QNetworkCookie &wanted)
{
    return reported.name() == wanted.name() && reported.value() == wanted.value()
        && reported.path() == wanted.path() && bareDomain(reported.domain()) == bareDomain(wanted.domain());
}

} // namespace

QString WebViewEnvironment::folderName() { return QStringLiteral("windows_support_webview"); }

std::shared_ptr<WebViewEnvironment> WebViewEnvironment::open(const QString &supportFolder)
{
    const QString folder = QDir(supportFolder).filePath(folderName());
    auto &environments = openEnvironments();
    if (std::shared_ptr<WebViewEnvironment> open = environments.value(folder).lock())
        return open;
    if (!QDir().mkpath(folder))
        throw StateError(QStringLiteral("Cannot create the web view folder %1").arg(QDir::toNativeSeparators(folder)));
    std::shared_ptr<WebViewEnvironment> environment(new WebViewEnvironment(folder));
    environments.insert(folder, environment);
    return environment;
}

WebViewEnvironment::WebViewEnvironment(QString folder)
    : folder_(std::move(folder)), profile_(new QWebEngineProfile(folderName()))
{
    profile_->setPersistentStoragePath(folder_);
    profile_->setCachePath(QDir(folder_).filePath(QStringLiteral("cache")));
    profile_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    profile_->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
}

WebViewEnvironment::~WebViewEnvironment()
{
    auto &environments = openEnvironments();
    if (environments.value(folder_).expired())
        environments.remove(folder_);
    delete profile_;
}

QCoro::Task<void> WebViewEnvironment::setCookie(QNetworkCookie cookie, QUrl origin)
{
    auto confirmed = std::make_shared<QPromise<bool>>();
    confirmed->start();
    const auto finish = [confirmed](bool added) {
        if (confirmed->future().isFinished())
            return;
        confirmed->addResult(added);
        confirmed->finish();
    };
    QWebEngineCookieStore *store = profile_->cookieStore();
    const QMetaObject::Connection added = QObject::connect(
        store, &QWebEngineCookieStore::cookieAdded, store,
        [cookie, finish](const QNetworkCookie &reported) {
            if (sameCookie(reported, cookie))
                finish(true);
        });
    Timer timeout = Clock::current().singleShot(kCookieConfirmation, [finish] { finish(false); });
    store->setCookie(cookie, origin);
    const bool ok = co_await confirmed->future();
    QObject::disconnect(added);
    if (!ok)
        throw StateError(QStringLiteral("The cookie store did not take the cookie \"%1\"")
                             .arg(QString::fromUtf8(cookie.name())));
}

} // namespace tavrin
