#pragma once

#include "app/widgets/web_view/url_launcher.h"
#include "app/widgets/web_view/web_session_cookies.h"
#include "app/widgets/web_view/web_view_page_state.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QStackedWidget;
class QWebEnginePage;
class QWebEngineView;

namespace tavrin {

class ProgressRing;
class GlyphIcon;
class ElidedTextLabel;
class ProgressLine;
class WebViewEnvironment;
class WebViewTitleBar;

struct WebViewPageOptions {
    QString url;
    // The page needs the signed-in session: always embedded, the session
    // cookies set before it loads (on trusted pages only).
    bool withSession = false;
    // Hand the address to the system browser, unless withSession is set.
    bool preferExternalBrowser = false;
    bool showTitleBar = false;
    // After every finished load, keep new windows in this page.
    bool keepNewWindowsInPage = false;
};

// What the page uses of the application; standard() takes it from the
// dependency container, the configuration and the desktop.
struct WebViewPageServices {
    std::function<SessionCookieValues()> sessionValues;
    std::function<QStringList()> sessionDomains;
    std::shared_ptr<UrlLauncher> launcher;
    // Navigates back one step, which closes the page.
    std::function<void()> back;
    // The application-support folder; the web view's profile lives below it.
    QString supportFolder;

    static WebViewPageServices standard();
};

// One web address for the terminal: embedded in a Qt WebEngine view (with
// the session handed over as cookies where the page is trusted), or handed
// to the system browser, the page then closing itself 120 ms after the
// browser took it. The mode is decided once from the options. Set-up starts
// when the page is first shown.
class WebViewPage : public QWidget {
    Q_OBJECT

public:
    explicit WebViewPage(WebViewPageOptions options, WebViewPageServices services = WebViewPageServices::standard(),
                         QWidget *parent = nullptr);
    ~WebViewPage() override;

    bool opensExternally() const noexcept { return external_; }
    const WebViewPageState &state() const noexcept { return state_; }
    // The title as shown (translated where the page set it itself).
    QString shownTitle() const;
    // Null until the embedded set-up is done.
    QWebEngineView *webView() const noexcept { return view_; }
    WebViewTitleBar *titleBar() const noexcept { return titleBar_; }
    ProgressLine *bodyProgress() const noexcept { return bodyProgress_; }
    QWidget *currentBody() const;

    // The browser launch; also the action of "重新打开".
    void openDesktopBrowser();

signals:
    // The web page is made, before its first request: the place to follow
    // its signals from the start.
    void webPageCreated(QWebEnginePage *page);
    // After every change of the state.
    void changed();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> initEmbedded();
    QCoro::Task<void> launch();
    QCoro::Task<void> finishLoad(QString address);
    QWidget *buildErrorBody();
    QWidget *buildExternalBody();
    void showWebView(const QUrl &page);
    void dropWebPage();
    void close();
    void rebuild();
    void applyStyle();

    WebViewPageOptions options_;
    WebViewPageServices services_;
    bool external_;
    WebViewPageState state_;
    bool started_ = false;
    bool closed_ = false;

    std::shared_ptr<WebViewEnvironment> environment_;
    // Filled by the body builders, so declared before the bodies.
    QList<QLabel *> addressLabels_;
    GlyphIcon *externalIcon_ = nullptr;
    GlyphIcon *errorIcon_ = nullptr;
    QLabel *externalHeading_ = nullptr;
    WebViewTitleBar *titleBar_ = nullptr;
    QStackedWidget *body_;
    ProgressRing *spinner_;
    QWidget *errorBody_;
    QWidget *externalBody_;
    QWidget *webBody_;
    ProgressLine *bodyProgress_ = nullptr;
    QWebEngineView *view_ = nullptr;
    QWebEnginePage *page_ = nullptr;
};

} // namespace tavrin
