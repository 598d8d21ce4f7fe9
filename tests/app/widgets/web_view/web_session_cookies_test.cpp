/*
 * Checks the rules of WebSessionCookies on plain values, without a web engine: which domain a
 * page's cookies get, which domains match an entry, which pages qualify, and which cookies come
 * out for a stored session. The later steps build on the earlier ones, as cookiesFor yields
 * cookies only for a page that isTrusted accepts.
 */
#include "app/widgets/web_view/web_session_cookies.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

const QStringList operatorDomains{QStringLiteral("example.com"), QStringLiteral("pay.example.net")};

QUrl url(const char *text) { return QUrl(QString::fromLatin1(text)); }

TEST(WebSessionCookiesTest, CookieDomainDropsOneLeadingWww)
{
    const std::pair<const char *, const char *> cases[] = {
        {"https://www.example.com/a", "example.com"},
        {"https://WWW.Example.com", "example.com"},
        {"https://www.www.example.com", "www.example.com"},
        {"https://a.example.com", "a.example.com"},
        {"https://wwwexample.com", "wwwexample.com"},
        {"https://www.", ""},
        {"example.com", ""},
    };
    for (const auto &[page, domain] : cases)
        EXPECT_EQ(WebSessionCookies::cookieDomain(url(page)), QString::fromLatin1(domain)) << page;
}

TEST(WebSessionCookiesTest, DomainMatchingFollowsTheCookieRules)
{
    struct Case {
        const char *domain;
        const char *entry;
        bool matches;
    };
    // A domain matches when it equals the entry or ends in a dot plus the entry. That dot keeps
    // "notexample.com" away from "example.com". The relation goes one way, so a parent domain does
    // not match a more specific entry, and an empty string on either side matches nothing.
    const Case cases[] = {
        {"example.com", "example.com", true},
        {"a.example.com", "example.com", true},
        {"www.a.example.com", "example.com", true},
        {"Example.COM", "example.com", true},
        {"notexample.com", "example.com", false},
        {"example.com.evil.net", "example.com", false},
        {"example.com", "a.example.com", false},
        {"com", "example.com", false},
        {"", "example.com", false},
        {"example.com", "", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WebSessionCookies::domainMatches(QString::fromLatin1(c.domain), QString::fromLatin1(c.entry)), c.matches)
            << c.domain << " / " << c.entry;
    }
}

TEST(WebSessionCookiesTest, OnlyHttpsPagesOfOperatorDomainsAreTrusted)
{
    // The entry "pay.example.net" covers its own subdomains but not the parent "example.net". The
    // last row has the domain in its path and an empty host, so it does not qualify.
    const std::pair<const char *, bool> cases[] = {
        {"https://www.example.com/account", true},
        {"https://www.a.example.com", true},
        {"https://checkout.pay.example.net/x", true},
        {"http://www.example.com", false},
        {"https://notexample.com", false},
        {"https://example.net", false},
        {"wss://www.example.com", false},
        {"file:///example.com", false},
        {"https:///example.com", false},
    };
    for (const auto &[page, trusted] : cases)
        EXPECT_EQ(WebSessionCookies::isTrusted(url(page), operatorDomains), trusted) << page;
    // With no operator domains given, even an https page with a host is turned down.
    EXPECT_FALSE(WebSessionCookies::isTrusted(url("https://www.example.com"), {}));
}

// name=value pairs in the order set, and the attributes they all share.
QStringList pairs(const QList<QNetworkCookie> &cookies)
{
    QStringList out;
    for (const QNetworkCookie &cookie : cookies) {
        EXPECT_EQ(cookie.domain(), QStringLiteral("example.com"));
        EXPECT_EQ(cookie.path(), QStringLiteral("/"));
        EXPECT_TRUE(cookie.isSecure());
        EXPECT_FALSE(cookie.isHttpOnly());
        EXPECT_TRUE(cookie.isSessionCookie());
        // Name and value are raw bytes, decoded as UTF-8 so that a non-ASCII nick name can be
        // compared as text.
        out << QString::fromUtf8(cookie.name() + '=' + cookie.value());
    }
    return out;
}

TEST(WebSessionCookiesTest, CookiesFollowTheStoredSession)
{
    struct Case {
        const char *name;
        SessionCookieValues values;
        QStringList expected;
    };
    // Each cookie is decided by itself. An empty token drops the token cookie even if a type is
    // stored, and an empty type still leaves the space in "token= abc". A missing language becomes
    // "system". A value holding ";" or a line break is left out rather than escaped, and the other
    // cookies still go out.
    const Case cases[] = {
        {"signed in",
         {QStringLiteral("abc"), QStringLiteral("Bearer"), QStringLiteral("Ann Lee"), QStringLiteral("zh")},
         {QStringLiteral("token=Bearer abc"), QStringLiteral("nickName=Ann Lee"), QStringLiteral("appLang=zh")}},
        {"signed out with a nick name",
         {{}, QStringLiteral("Bearer"), QStringLiteral("Ann"), QStringLiteral("en")},
         {QStringLiteral("nickName=Ann"), QStringLiteral("appLang=en")}},
        {"token without a type", {QStringLiteral("abc"), {}, {}, QStringLiteral("en")},
         {QStringLiteral("token= abc"), QStringLiteral("appLang=en")}},
        {"no language stored", {}, {QStringLiteral("appLang=system")}},
        {"values that would break the header",
         {QStringLiteral("a;b"), QStringLiteral("Bearer"), QStringLiteral("Ann\nSet-Cookie: x=1"), QStringLiteral("zh")},
         {QStringLiteral("appLang=zh")}},
        {"non-ASCII nick name", {{}, {}, QStringLiteral("李雷"), QStringLiteral("zh")},
         {QStringLiteral("nickName=李雷"), QStringLiteral("appLang=zh")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pairs(WebSessionCookies::cookiesFor(url("https://www.example.com/open"), c.values, operatorDomains)),
                  c.expected)
            << c.name;
}

TEST(WebSessionCookiesTest, UntrustedPagesGetNoCookies)
{
    const SessionCookieValues session{QStringLiteral("abc"), QStringLiteral("Bearer"), QStringLiteral("Ann"),
                                      QStringLiteral("en")};
    // One row for each way to fail: the right domain over http, a name that merely ends in the
    // same letters, and a foreign domain.
    for (const char *page : {"http://www.example.com", "https://notexample.com", "https://www.evil.net"})
        EXPECT_TRUE(WebSessionCookies::cookiesFor(url(page), session, operatorDomains).isEmpty()) << page;
}

} // namespace
} // namespace tavrin
