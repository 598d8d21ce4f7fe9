#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace tavrin {

// What the signed-in session hands to the operator's web pages, as stored.
// Absent values are empty, except the language, which reads "system".
struct SessionCookieValues {
    QString accessToken;
    QString tokenType;
    QString nickName;
    QString language = QStringLiteral("system");
};

// Which pages receive the session, and as which cookies. The cookies are
// "token" (type, a blank, access token), "nickName" and "appLang", in that
// order, each for the page's cookie domain and the path "/". They go only
// to https pages whose cookie domain matches an operator domain, and are
// marked Secure so that Chromium never sends them over plain http; they are
// not HttpOnly, because the operator's pages read them. A cookie whose
// value is empty, or would break the cookie header (";" or a control
// character), is left out.
class WebSessionCookies {
public:
    // The page's host without one leading "www."; empty when there is none.
    static QString cookieDomain(const QUrl &page);
    // Cookie-domain matching: equal to the entry, or ending with "." and it.
    static bool domainMatches(const QString &domain, const QString &entry);
    // An https page with a host whose cookie domain matches one entry.
    static bool isTrusted(const QUrl &page, const QStringList &operatorDomains);
    static bool isSafeValue(const QString &value);

    // The cookies to set before the page loads (none for an untrusted page).
    static QList<QNetworkCookie> cookiesFor(const QUrl &page, const SessionCookieValues &values,
                                            const QStringList &operatorDomains);

    WebSessionCookies() = delete;
};

} // namespace tavrin
