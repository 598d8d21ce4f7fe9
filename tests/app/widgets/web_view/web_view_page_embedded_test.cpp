/*
 * Drives WebViewPage with a real web engine against a local HttpsTestPeer. The fixture's open()
 * builds and shows a page; the tests then wait on the page's state and compare it with what the
 * peer received, so both ends of a load are checked. Loading is asynchronous, so each check on a
 * loaded page has to follow a waitUntil. The peer is declared before the page in each test that
 * has one, so the page is destroyed first and never outlives its server.
 */
#include "app/widgets/web_view/web_view_page.h"

#include "app/widgets/web_view/https_test_peer.h"
#include "app/widgets/web_view/progress_line.h"
#include "app/widgets/web_view/web_view_title_bar.h"

#include "app/utils/clock/virtual_clock.h"

#include "support/log_capture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QNetworkCookie>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebEngineCertificateError>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace tavrin {
namespace {

// Both names end in .localhost and so reach the peer on loopback, but only the first lies under
// "shop.localhost", the session domain that open() hands to the page.
const QString trustedHost = QStringLiteral("www.shop.localhost");
const QString otherHost = QStringLiteral("other.localhost");

const SessionCookieValues session{QStringLiteral("abc"), QStringLiteral("Bearer"), QStringLiteral("Ann"),
                                  QStringLiteral("en")};

// Holds the state that open() needs: the clock override, the support folder and the list of
// cookies seen. These live as long as the fixture, so they outlast the pages that the tests hold
// as locals.
class WebViewPageEmbeddedTest : public ::testing::Test {
protected:
    std::unique_ptr<WebViewPage> open(const QUrl &url, bool showTitleBar = true, bool keepNewWindows = true)
    {
        EXPECT_TRUE(support.isValid());
        WebViewPageServices services;
        services.sessionValues = [] { return session; };
        services.sessionDomains = [] { return QStringList{QStringLiteral("shop.localhost")}; };
        services.back = [] {};
        services.supportFolder = support.path();
        // The two fixed flags ask for the session and prefer the external browser. The session
        // wins over that preference, so the page embeds the web view instead of launching a
        // browser.
        auto page = std::make_unique<WebViewPage>(
            WebViewPageOptions{url.toString(), true, true, showTitleBar, keepNewWindows}, std::move(services));
        // The peer's certificate is made for this test: trust it for the
        // test's own hosts only.
        QObject::connect(page.get(), &WebViewPage::webPageCreated, page.get(), [this](QWebEnginePage *web) {
            // Connected as soon as the web page is created, so the session cookies are recorded as
            // the store reports them. The list grows over the whole test and is not cleared
            // between calls of open().
            QObject::connect(web->profile()->cookieStore(), &QWebEngineCookieStore::cookieAdded, web,
                             [this](const QNetworkCookie &cookie) { addedCookies << cookie; });
            QObject::connect(web, &QWebEnginePage::certificateError, web, [](QWebEngineCertificateError error) {
                const QString host = error.url().host();
                // An error on any other host is not accepted here, so a stray request elsewhere is
                // not let through by this handler.
                if (host == trustedHost || host == otherHost)
                    error.acceptCertificate();
            });
        });
        page->resize(800, 600);
        page->show();
        return page;
    }

    // Whether the new-window script has run in the current document.
    static bool isPatched(const WebViewPage &page)
    {
        // runJavaScript answers later through the callback. The "=== true" makes the result a
        // boolean even where the variable is undefined, so a valid QVariant means that the answer
        // has arrived.
        QVariant patched;
        page.webView()->page()->runJavaScript(QStringLiteral("window.__tavrinTraderWindowOpenPatched === true"),
                                              [&](const QVariant &value) { patched = value; });
        EXPECT_TRUE(test::waitUntil([&] { return patched.isValid(); }));
        return patched.toBool();
    }

    static bool loaded(const WebViewPage &page)
    {
        // All three are needed: a failed load also ends up ready, as ALoadErrorOnlyChangesTheTitle
        // shows.
        return page.state().ready() && page.state().progress() == 1.0 && !page.state().failed();
    }

    // Under the tests' own data folder rather than the shared temporary one:
    // Chromium writes its network state there once more after the profile
    // has gone, so the folder cannot always be removed at the end.
    static QString supportTemplate()
    {
        // QTemporaryDir creates only the last folder of its template, so the root has to exist
        // first. The X characters are replaced to give each fixture a name of its own.
        const QString root = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        QDir().mkpath(root);
        return QDir(root).filePath(QStringLiteral("web-view-XXXXXX"));
    }

    // The page's own waits (the cookie store's confirmation of the session)
    // end on what the engine reports, never on the wall clock of a loaded
    // machine.
    VirtualClock clock;
    // Declared after the clock it refers to, so it is destroyed before that clock.
    Clock::Override clockOverride{clock};
    QTemporaryDir support{supportTemplate()};
    QList<QNetworkCookie> addedCookies;
};

TEST_F(WebViewPageEmbeddedTest, TrustedHttpsPageGetsTheSessionBeforeItsFirstRequest)
{
    test::HttpsTestPeer peer(true, {{QStringLiteral("/"), "<title>Account</title><p>open</p>"}});
    ASSERT_TRUE(peer.start());
    const auto page = open(peer.url(trustedHost));
    ASSERT_TRUE(test::waitUntil([&] { return loaded(*page); }));

    // Exactly one request means that the cookies below came with the first load and not with a
    // reload after they were set.
    ASSERT_EQ(peer.requestsFor(QStringLiteral("/")).size(), 1);
    EXPECT_EQ(peer.requests().first().cookie, "token=Bearer abc; nickName=Ann; appLang=en");
    ASSERT_EQ(addedCookies.size(), 3);
    for (const QNetworkCookie &cookie : std::as_const(addedCookies)) {
        EXPECT_EQ(cookie.domain(), QStringLiteral(".shop.localhost")) << cookie.name().toStdString();
        EXPECT_EQ(cookie.path(), QStringLiteral("/"));
        EXPECT_TRUE(cookie.isSecure());
        EXPECT_FALSE(cookie.isHttpOnly());
        EXPECT_TRUE(cookie.isSessionCookie());
    }
    EXPECT_EQ(page->state().title(), QStringLiteral("Account"));
    EXPECT_FALSE(page->titleBar()->showsProgress());
}

TEST_F(WebViewPageEmbeddedTest, UntrustedAndPlainHttpPagesLoadWithoutTheSession)
{
    struct Case {
        const char *name;
        bool secure;
        QString host;
    };
    // Each row breaks one condition only: https on a host outside the session domains, then a host
    // inside them over plain http.
    const Case cases[] = {{"another domain", true, otherHost}, {"plain http", false, trustedHost}};
    for (const Case &c : cases) {
        test::HttpsTestPeer peer(c.secure, {{QStringLiteral("/"), "<p>public</p>"}});
        ASSERT_TRUE(peer.start());
        const auto page = open(peer.url(c.host));
        ASSERT_TRUE(test::waitUntil([&] { return loaded(*page); })) << c.name;
        ASSERT_EQ(peer.requests().size(), 1) << c.name;
        EXPECT_TRUE(peer.requests().first().cookie.isEmpty()) << c.name << ": " << peer.requests().first().cookie.toStdString();
        // A page without a title of its own shows its address.
        EXPECT_EQ(page->state().title(), peer.url(c.host).toString()) << c.name;
    }
}

TEST_F(WebViewPageEmbeddedTest, NewWindowsOpenInThePage)
{
    test::HttpsTestPeer peer(true, {{QStringLiteral("/"), "<a id=out target=_blank href=/second>out</a>"},
                                    {QStringLiteral("/second"), "<title>Second</title>"},
                                    {QStringLiteral("/third"), "<title>Third</title>"}});
    ASSERT_TRUE(peer.start());
    const auto page = open(peer.url(trustedHost), false);
    ASSERT_TRUE(test::waitUntil([&] { return loaded(*page); }));
    // Without a title bar, the progress line stands above the web view.
    ASSERT_NE(page->bodyProgress(), nullptr);
    EXPECT_TRUE(page->bodyProgress()->isHidden());

    // Shows that the script is active, so the navigation below is tested with it; the next test
    // covers the same call without it.
    EXPECT_TRUE(isPatched(*page));

    page->webView()->page()->runJavaScript(QStringLiteral("document.getElementById('out').click()"));
    // loaded() alone could still be true from the page before, so the new title is awaited as
    // well.
    ASSERT_TRUE(test::waitUntil([&] { return page->state().title() == QStringLiteral("Second") && loaded(*page); }));
    page->webView()->page()->runJavaScript(QStringLiteral("window.open('/third', '_blank')"));
    ASSERT_TRUE(test::waitUntil([&] { return page->state().title() == QStringLiteral("Third") && loaded(*page); }));
    // The view's own address has changed, so the target opened in this view and not in a second
    // one.
    EXPECT_EQ(page->webView()->url(), peer.url(trustedHost, QStringLiteral("/third")));
    EXPECT_EQ(peer.requestsFor(QStringLiteral("/second")).size(), 1);
}

TEST_F(WebViewPageEmbeddedTest, WithoutTheScriptAWindowOpenStillLoadsInThePage)
{
    test::HttpsTestPeer peer(true, {{QStringLiteral("/"), "<title>First</title>"},
                                    {QStringLiteral("/third"), "<title>Third</title>"}});
    ASSERT_TRUE(peer.start());
    const auto page = open(peer.url(trustedHost), true, false);
    // The title is awaited too, so that isPatched asks the peer's document and not an earlier
    // blank one.
    ASSERT_TRUE(test::waitUntil([&] { return loaded(*page) && page->state().title() == QStringLiteral("First"); }));
    EXPECT_FALSE(isPatched(*page));

    page->webView()->page()->runJavaScript(QStringLiteral("window.open('/third', '_blank')"));
    ASSERT_TRUE(test::waitUntil([&] { return page->state().title() == QStringLiteral("Third") && loaded(*page); }));
    EXPECT_EQ(page->webView()->url(), peer.url(trustedHost, QStringLiteral("/third")));
}

TEST_F(WebViewPageEmbeddedTest, ALoadErrorOnlyChangesTheTitle)
{
    // Nothing listens on port 1.
    const auto page = open(QUrl(QStringLiteral("https://www.shop.localhost:1/")));
    // The port refuses the connection, so the page reaches the failed state without any response.
    ASSERT_TRUE(test::waitUntil([&] { return page->state().failed(); }));
    EXPECT_TRUE(page->state().ready());
    EXPECT_EQ(page->state().title(), WebViewPageState::pageErrorTitle());
    // The web view stays in the body after the error; only the title tells of it.
    EXPECT_EQ(page->currentBody()->findChild<QWebEngineView *>(), page->webView());
}

TEST_F(WebViewPageEmbeddedTest, AddressesThatAreNoWebPagesFailTheSetUp)
{
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "", "example.com"}) {
        // Created before the page, so it catches lines logged during set-up, and anew for each
        // address, so the count of one below holds for that address alone.
        test::LogCapture log;
        const auto page = open(QUrl(QString::fromLatin1(address)));
        ASSERT_TRUE(test::waitUntil([&] { return page->state().failed(); })) << address;
        // No web view is left behind when the address is turned down, unlike after a load error.
        EXPECT_EQ(page->webView(), nullptr) << address;
        EXPECT_EQ(page->state().title(), WebViewPageState::unavailableTitle()) << address;
        ASSERT_EQ(log.lines().size(), 1) << address;
        EXPECT_TRUE(log.lines().first().contains(QStringLiteral("[WebViewPage] Failed to init Windows embedded webview: ")))
            << qPrintable(log.lines().first());
    }
}

} // namespace
} // namespace tavrin
