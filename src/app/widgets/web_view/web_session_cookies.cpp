#include "app/widgets/web_view/web_session_cookies.h"

namespace tavrin {

QString WebSessionCookies::cookieDomain(const QUrl &page)
{
    QString host = page.host();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host;
}

bool WebSessionCookies::domainMatches(const QString &domain, const QString &entry)
{
    if (domain.isEmpty() || entry.isEmpty())
        return false;
    return domain.compare(entry, Qt::CaseInsensitive) == 0
        || (domain.size() > entry.size() && domain.endsWith(entry, Qt::CaseInsensitive)
            && domain.at(domain.size() - entry.size() - 1) == QLatin1Char('.'));
}

bool WebSessionCookies::isTrusted(const QUrl &page, const QStringList &operatorDomains)
{
    if (!page.isValid() || page.scheme() != QLatin1String("https") || page.host().isEmpty())
        return false;
    const QString domain = cookieDomain(page);
    for (const QString &entry : operatorDomains) {
        if (domainMatches(domain, entry))
            return true;
    }
    return false;
}

bool WebSessionCookies::isSafeValue(const QString &value)
{
    for (const QChar c : value) {
        if (c == QLatin1Char(';') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QList<QNetworkCookie> WebSessionCookies::cookiesFor(const QUrl &page, const SessionCookieValues &values,
                                                    const QStringList &operatorDomains)
{
    QList<QNetworkCookie> cookies;
    if (!isTrusted(page, operatorDomains))
        return cookies;
    const QString domain = cookieDomain(page);
    const auto add = [&](const char *name, const QString &value) {
        if (value.isEmpty() || !isSafeValue(value))
            return;
        QNetworkCookie cookie(QByteArray(name), value.toUtf8());
        cookie.setDomain(domain);
        cookie.setPath(QStringLiteral("/"));
        cookie.setSecure(true);
        cookies << cookie;
    };
    if (!values.accessToken.isEmpty())
        add("token", values.tokenType + QLatin1Char(' ') + values.accessToken);
    add("nickName", values.nickName);
    add("appLang", values.language);
    return cookies;
}

} // namespace tavrin
