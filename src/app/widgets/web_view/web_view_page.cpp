#include "app/widgets/web_view/web_view_page.h"

#include "app/config/app_config.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/format/key_text.h"
#include "app/utils/log/log.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widgets/desktop_kit/desktop_action_button.h"
#include "app/widgets/media/glyph_icon.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/media/web_address.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/web_view/desktop_url_launcher.h"
#include "app/widgets/web_view/external_launch_address.h"
#include "app/widgets/web_view/in_page_web_engine_page.h"
#include "app/widgets/web_view/new_window_script.h"
#include "app/widgets/web_view/progress_line.h"
#include "app/widgets/web_view/web_view_environment.h"
#include "app/widgets/web_view/web_view_title_bar.h"
#include "theme/color_opacity.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QEvent>
#include <QLabel>
#include <QPromise>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <chrono>
#include <cstring>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

constexpr auto kCloseAfterLaunch = 120ms;
constexpr int kTitleBarHeight = 72;
constexpr int kDefaultTitleBarHeight = 56;
constexpr int kExternalMaxWidth = 420;
constexpr int kIconSide = 56;

SessionCookieValues storedSession()
{
    SessionCookieValues values;
    const auto users = DependencyContainer::instance().tryFind<UserInfoService>();
    if (!users)
        return values;
    const auto text = [&](UserStoreKey key, const QString &absent) {
        return users->getOneMustExist<QString>([&] { return absent; }, key);
    };
    values.accessToken = text(UserStoreKey::token, {});
    values.tokenType = text(UserStoreKey::tokenType, {});
    values.nickName = text(UserStoreKey::nickName, {});
    values.language = text(UserStoreKey::language, QStringLiteral("system"));
    return values;
}

// The page's own titles are English source texts; they are shown through
// their translation keys.
QString translatedTitle(const QString &title)
{
    if (title == WebViewPageState::unavailableTitle())
        return keyText(QStringLiteral("webViewPage_unavailable"));
    if (title == WebViewPageState::pageErrorTitle())
        return keyText(QStringLiteral("webViewPage_pageError"));
    if (title == WebViewPageState::invalidUrlTitle())
        return keyText(QStringLiteral("webViewPage_invalidUrl"));
    return title;
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

WebViewPageServices WebViewPageServices::standard()
{
    WebViewPageServices services;
    services.sessionValues = &storedSession;
    services.sessionDomains = &AppConfig::webSessionDomains;
    services.launcher = std::make_shared<DesktopUrlLauncher>();
    services.back = [] {
        if (const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>())
            navigation->back();
    };
    services.supportFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return services;
}

WebViewPage::WebViewPage(WebViewPageOptions options, WebViewPageServices services, QWidget *parent)
    : QWidget(parent), options_(std::move(options)), services_(std::move(services)),
      external_(options_.preferExternalBrowser && !options_.withSession), state_(options_.url),
      body_(new QStackedWidget(this)), spinner_(new ProgressRing), errorBody_(buildErrorBody()),
      externalBody_(buildExternalBody()), webBody_(new QWidget)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (external_ || options_.showTitleBar) {
        titleBar_ = new WebViewTitleBar([this] { close(); }, this);
        titleBar_->setFixedHeight(kTitleBarHeight);
        column->addWidget(titleBar_);
    }
    column->addWidget(body_, 1);

    auto *spinnerBody = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(spinnerBody);
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    body_->addWidget(spinnerBody);
    body_->addWidget(errorBody_);
    body_->addWidget(externalBody_);
    auto *webLayout = new QVBoxLayout(webBody_);
    webLayout->setContentsMargins(0, 0, 0, 0);
    webLayout->setSpacing(0);
    if (!titleBar_) {
        bodyProgress_ = new ProgressLine(webBody_);
        webLayout->addWidget(bodyProgress_);
    }
    body_->addWidget(webBody_);
    applyStyle();
    rebuild();
}

WebViewPage::~WebViewPage()
{
    closed_ = true;
    // The web page goes before the profile it runs in.
    delete view_;
    delete page_;
    environment_.reset();
}

QWidget *WebViewPage::buildErrorBody()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setSpacing(12);
    column->addStretch(1);
    errorIcon_ = new GlyphIcon(Icon::lineError, kIconSide, body);
    column->addWidget(errorIcon_, 0, Qt::AlignHCenter);
    auto *message = new FinancialText(QStringLiteral("无法打开支持页面"), {.textAlign = Qt::AlignHCenter}, body);
    message->setObjectName(QStringLiteral("webViewPageErrorMessage"));
    column->addWidget(message);
    QLabel *address = plainLabel(options_.url, body);
    addressLabels_ << address;
    column->addWidget(address);
    column->addStretch(1);
    return body;
}

QWidget *WebViewPage::buildExternalBody()
{
    auto *body = new QWidget;
    auto *outer = new QHBoxLayout(body);
    auto *content = new QWidget(body);
    content->setMaximumWidth(kExternalMaxWidth);
    outer->addStretch(1);
    outer->addWidget(content, 10);
    outer->addStretch(1);
    auto *column = new QVBoxLayout(content);
    column->setSpacing(14);
    column->addStretch(1);
    externalIcon_ = new GlyphIcon(Icon::globe, kIconSide, content);
    column->addWidget(externalIcon_, 0, Qt::AlignHCenter);
    externalHeading_ = plainLabel(QString(), content);
    column->addWidget(externalHeading_);
    QLabel *address = plainLabel(options_.url, content);
    addressLabels_ << address;
    column->addWidget(address);
    auto *retry = new DesktopActionButton({singleScaleBoxIcon(Icon::globe), fullDesktopText(QStringLiteral("重新打开")),
                                           [this] { openDesktopBrowser(); }},
                                          content);
    retry->setObjectName(QStringLiteral("webViewPageRetry"));
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return body;
}

QString WebViewPage::shownTitle() const
{
    if (external_ && state_.title().isEmpty())
        return keyText(QStringLiteral("webViewPage_openingInBrowser"));
    return translatedTitle(state_.title());
}

QWidget *WebViewPage::currentBody() const { return body_->currentWidget(); }

void WebViewPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (started_)
        return;
    started_ = true;
    if (external_) {
        // After the first frame: the opening screen is up before the
        // browser takes the focus.
        QPointer<WebViewPage> self(this);
        QMetaObject::invokeMethod(this, [self] {
            if (self)
                self->openDesktopBrowser();
        }, Qt::QueuedConnection);
    } else {
        startDetached(initEmbedded(), QStringLiteral("web page set-up"));
    }
}

QCoro::Task<void> WebViewPage::initEmbedded()
{
    QPointer<WebViewPage> self(this);
    state_.setUpStarted();
    rebuild();
    // Outside the try block: the profile must outlive the page made in it,
    // also on the way out through the handler.
    std::shared_ptr<WebViewEnvironment> environment;
    try {
        if (std::strlen(qWebEngineChromiumVersion()) == 0)
            throw StateError(QStringLiteral("WebView2 runtime is not installed"));
        const QUrl page(options_.url, QUrl::StrictMode);
        if (!isWebAddress(page))
            throw FormatException(QStringLiteral("Not an http or https address: %1").arg(options_.url));
        environment = WebViewEnvironment::open(services_.supportFolder);
        page_ = new InPageWebEnginePage(environment->profile(), this);
        emit webPageCreated(page_);
        const QList<QNetworkCookie> cookies =
            options_.withSession ? WebSessionCookies::cookiesFor(page, services_.sessionValues(), services_.sessionDomains())
                                 : QList<QNetworkCookie>();
        if (!cookies.isEmpty()) {
            // The profile's cookie store takes cookies only once a page of
            // it has loaded: an empty document first, which asks nobody.
            QPointer<QWebEnginePage> blank(page_);
            blank->setUrl(QUrl(QStringLiteral("about:blank")));
            co_await qCoro(blank.data(), &QWebEnginePage::loadFinished);
            if (!self)
                co_return;
            if (closed_) {
                dropWebPage();
                co_return;
            }
            for (const QNetworkCookie &cookie : cookies) {
                co_await environment->setCookie(cookie, page);
                if (!self)
                    co_return;
                if (closed_) {
                    dropWebPage();
                    co_return;
                }
            }
        }
        environment_ = std::move(environment);
        state_.setUpSucceeded();
        showWebView(page);
        rebuild();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        // The profile goes with this frame: its page must go first.
        dropWebPage();
        if (closed_)
            co_return;
        state_.setUpFailed();
        rebuild();
        Log::e(QStringLiteral("[WebViewPage] Failed to init Windows embedded webview: ") + exceptionText(error));
    }
}

void WebViewPage::dropWebPage()
{
    delete page_;
    page_ = nullptr;
}

void WebViewPage::showWebView(const QUrl &page)
{
    view_ = new QWebEngineView(webBody_);
    view_->setPage(page_);
    webBody_->layout()->addWidget(view_);
    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (closed_)
            return;
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            state_.loadStarted(info.url().toString());
            rebuild();
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            startDetached(finishLoad(info.url().toString()), QStringLiteral("web page load"));
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            state_.loadFailed();
            rebuild();
            break;
        }
    });
    connect(page_, &QWebEnginePage::loadProgress, this, [this](int percent) {
        if (closed_ || percent >= 100)
            return;
        state_.progressChanged(percent);
        rebuild();
    });
    page_->setUrl(page);
}

QCoro::Task<void> WebViewPage::finishLoad(QString address)
{
    QPointer<WebViewPage> self(this);
    const auto evaluate = [](QWebEnginePage *page, const QString &script) {
        auto result = std::make_shared<QPromise<QVariant>>();
        result->start();
        page->runJavaScript(script, [result](const QVariant &value) {
            result->addResult(value);
            result->finish();
        });
        return result->future();
    };
    if (options_.keepNewWindowsInPage) {
        QFuture<QVariant> patched = evaluate(page_, newWindowScript());
        co_await patched;
        if (!self || closed_)
            co_return;
    }
    QFuture<QVariant> title = evaluate(page_, QStringLiteral("document.title"));
    const QVariant pageTitle = co_await title;
    if (!self || closed_)
        co_return;
    state_.loadStopped(pageTitle.toString(), address);
    rebuild();
}

void WebViewPage::openDesktopBrowser()
{
    if (closed_ || !state_.beginLaunch())
        return;
    startDetached(launch(), QStringLiteral("browser launch"));
}

QCoro::Task<void> WebViewPage::launch()
{
    QPointer<WebViewPage> self(this);
    const ExternalLaunchAddress address = ExternalLaunchAddress::resolve(options_.url);
    if (address.verdict == ExternalLaunchAddress::Verdict::invalid) {
        state_.launchInvalid();
        rebuild();
        co_return;
    }
    if (address.verdict == ExternalLaunchAddress::Verdict::refused) {
        state_.launchRefused(address.url.toString());
        rebuild();
        co_return;
    }
    const std::shared_ptr<UrlLauncher> launcher = services_.launcher;
    bool launched = false;
    try {
        launched = co_await launcher->launch(address.url);
    } catch (const std::exception &error) {
        // A launcher that fails counts as one that refused.
        Log::w(QStringLiteral("[WebViewPage] The browser launch failed"), &error);
    }
    if (!self || closed_)
        co_return;
    if (!launched) {
        state_.launchRefused(address.url.toString());
        rebuild();
        co_return;
    }
    co_await Clock::current().delay(kCloseAfterLaunch);
    if (self && !self->closed_)
        self->close();
}

void WebViewPage::close()
{
    if (closed_)
        return;
    closed_ = true;
    if (services_.back)
        services_.back();
}

void WebViewPage::rebuild()
{
    if (titleBar_) {
        titleBar_->setTitle(shownTitle());
        titleBar_->setProgress(external_ ? 1.0 : state_.progress());
    }
    if (bodyProgress_) {
        bodyProgress_->setProgress(state_.progress());
        bodyProgress_->setVisible(state_.showsProgress());
    }
    if (external_) {
        body_->setCurrentWidget(externalBody_);
        externalHeading_->setText(keyText(state_.failed() ? QStringLiteral("webViewPage_unableToOpenLink")
                                                           : QStringLiteral("webViewPage_openingExternalBrowser")));
    } else if (state_.ready()) {
        body_->setCurrentWidget(webBody_);
    } else if (state_.failed()) {
        body_->setCurrentWidget(errorBody_);
    } else {
        body_->setCurrentIndex(0);
    }
    applyStyle();
    emit changed();
}

void WebViewPage::applyStyle()
{
    if (externalIcon_) {
        externalIcon_->setGlyph(state_.failed() ? Icon::brokenLink : Icon::globe,
                                state_.failed() ? ColorSchemeExtension::errorColor(this)
                                                : ColorSchemeExtension::primaryColor(this));
    }
    errorIcon_->setGlyph(Icon::lineError, ColorSchemeExtension::errorColor(this));
    TextStyle heading = TextSchemeExtension::titleMediumTextStyle(this);
    heading.fontWeight = 700;
    externalHeading_->setFont(heading.toFont());
    const QColor onSurface = ColorSchemeExtension::onSurfaceColor(this);
    QPalette headingPalette = externalHeading_->palette();
    headingPalette.setColor(QPalette::WindowText, onSurface);
    externalHeading_->setPalette(headingPalette);
    const QFont small = TextSchemeExtension::bodySmallTextStyle(this).toFont();
    const QColor muted = QColor::fromRgba(withOpacity(onSurface.rgba(), 0.64));
    for (QLabel *label : std::as_const(addressLabels_)) {
        label->setFont(small);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, muted);
        label->setPalette(palette);
    }
    QPalette background = palette();
    background.setColor(QPalette::Window, ColorSchemeExtension::surfaceColor(this));
    setPalette(background);
    setAutoFillBackground(true);
}

void WebViewPage::resizeEvent(QResizeEvent *event)
{
    if (titleBar_ && external_)
        titleBar_->setFixedHeight(withPad(window()->width(), kDefaultTitleBarHeight, kTitleBarHeight));
    QWidget::resizeEvent(event);
}

void WebViewPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyStyle();
    QWidget::changeEvent(event);
}

} // namespace tavrin
