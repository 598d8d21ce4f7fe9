/*
 * Builds the root window, publishes its services in the dependency container and keeps the window
 * in step with the global settings. The constructor's order matters: widgets come first, then the
 * navigator and the container entries, then the settings, and last the push of the first page.
 * Each followed setting is applied once and then on every change through subscriptions_. The
 * destructor undoes this, leaving alone any entry that another window has since replaced.
 */
#include "app/widgets/shell/tavrin_desk_app.h"

#include "app/modules/trade/routes/trade_routes.h"
#include "app/routes/route_app_navigation.h"
#include "app/services/global/global_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/notice/app_notice.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/alerts/dialog_account_alert_presenter.h"
#include "app/widgets/alerts/refusing_account_gate_opener.h"
#include "app/widgets/layout/desktop_root_frame.h"
#include "app/widgets/notice_popup/notice_popup_host.h"
#include "app/widgets/shell/initial_window_geometry.h"
#include "app/widgets/shell/loading_overlay.h"
#include "app/widgets/theme/application_theme_installer.h"
#include "app/widgets/theme/system_brightness.h"
#include "app/widgets/toast/toast_host.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {

Brightness brightnessOf(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light: return Brightness::light;
    case ThemeMode::dark: return Brightness::dark;
    case ThemeMode::system: break;
    }
    // The system's brightness is read at the moment of the call, when the mode is applied.
    return SystemBrightness::current();
}

void applyThemeMode(ThemeMode mode)
{
    // Without a QApplication, for instance under a plain QGuiApplication, the theme is left alone.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        ApplicationThemeInstaller::apply(*app, brightnessOf(mode));
}

void applyDirection(const AppLocale &locale)
{
    QGuiApplication::setLayoutDirection(QLocale(locale.languageCode()).textDirection());
}

// Shares an object the window owns without taking it over: the container
// lets go of it when the window unregisters it.
template <typename T>
std::shared_ptr<T> borrowed(T *object)
{
    // The aliasing constructor with an empty owner gives a pointer that counts no references and
    // deletes nothing, so the object must outlive every copy of it.
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

} // namespace

TavrinDeskApp::TavrinDeskApp(GlobalService &global, std::vector<RouteDefinition> routes, QWidget *parent)
    : QMainWindow(parent),
      global_(global),
      host_(new QWidget(this)),
      pageArea_(new QStackedWidget(host_)),
      loading_(nullptr),
      toasts_(nullptr),
      accountAlerts_(std::make_shared<DialogAccountAlertPresenter>(this)),
      gateOpener_(std::make_shared<TradeAccountGateOpener>(std::make_shared<RefusingAccountGateOpener>()))
{
    setWindowTitle(QStringLiteral("Tavrin Trader"));
    // Without a size of its own the window would open at its content's
    // size hint, far too small for any page.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(InitialWindowGeometry::on(screen->availableGeometry()));
    else
        resize(InitialWindowGeometry::preferredSize);
    auto *layout = new QVBoxLayout(host_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pageArea_);
    setCentralWidget(host_);
    // A child of host_, not of pageArea_, so that it covers the desktop frame as well when there
    // is one.
    loading_ = new LoadingOverlay(host_);
    toasts_ = new ToastHost(this);

    auto &container = DependencyContainer::instance();
    // The navigation object made next refers to this navigator, so the navigator has to exist
    // first.
    navigator_ = std::make_unique<RouteNavigator>(pageArea_, std::move(routes), container);
    navigation_ = std::make_shared<RouteAppNavigation>(*navigator_);
    container.put<AppNavigation>(navigation_, {.permanent = true});
    container.put<AppNotice>(borrowed<AppNotice>(toasts_), {.permanent = true});
    container.put<AccountAlertPresenter>(accountAlerts_, {.permanent = true});
    container.put<AccountGateOpener>(gateOpener_, {.permanent = true});
    new NoticePopupHost(global_, this);

    // Each setting applies now and on every later change.
    follow(global_.themeMode(), &applyThemeMode);
    follow(global_.locale(), &applyDirection);
    // Applied at once, and applyUiMode raises loading_, so the overlay must have been made by now.
    follow(global_.desktopUiMode(), [this](DesktopUiMode mode) { applyUiMode(mode); });

    // Comes last, so the first page opens with the services registered and the theme, direction
    // and frame already in place.
    navigator_->push(QString::fromLatin1(initialRoute));
}

TavrinDeskApp::~TavrinDeskApp()
{
    // The UI mode callback captures this window, so the subscriptions go before the things it
    // works on are taken down.
    subscriptions_.clear();
    auto &container = DependencyContainer::instance();
    // Only what this window registered: a newer window's stay.
    if (container.tryFind<AppNotice>().get() == static_cast<AppNotice *>(toasts_))
        container.remove<AppNotice>({}, true);
    if (container.tryFind<AppNavigation>() == navigation_)
        container.remove<AppNavigation>({}, true);
    if (container.tryFind<AccountAlertPresenter>() == accountAlerts_)
        container.remove<AccountAlertPresenter>({}, true);
    if (container.tryFind<AccountGateOpener>() == gateOpener_)
        container.remove<AccountGateOpener>({}, true);
    // The page area still exists here, since child widgets are deleted later, in the base class
    // destructor.
    navigator_.reset();
}

template <typename T, typename Apply>
void TavrinDeskApp::follow(const Observable<T> &field, Apply apply)
{
    // Must run before the next line, which moves the callable away.
    apply(field());
    subscriptions_.push_back(field.subscribe(std::move(apply)));
}

bool TavrinDeskApp::isFramed() const
{
    return !frame_.isNull();
}

void TavrinDeskApp::applyUiMode(DesktopUiMode mode)
{
    const bool framed = mode != DesktopUiMode::full;
    // Framing depends just on whether the mode is full, so a switch between two other modes
    // changes nothing. At the start frame_ is null, which counts as unframed.
    if (framed == isFramed())
        return;
    auto *layout = static_cast<QVBoxLayout *>(host_->layout());
    if (framed) {
        layout->removeWidget(pageArea_);
        frame_ = new DesktopRootFrame(pageArea_, host_);
        layout->addWidget(frame_);
    } else {
        layout->removeWidget(frame_);
        // Moves the pages back under host_ before the frame is deleted, because deleting a widget
        // deletes its children too.
        pageArea_->setParent(host_);
        layout->addWidget(pageArea_);
        // setParent() hides a widget, even one that was visible.
        pageArea_->show();
        // frame_ is a QPointer and turns null by itself here, so isFramed() answers false from now
        // on.
        delete frame_.data();
    }
    // A widget newly placed under host_ is stacked on top of its siblings and would cover the
    // loading indicator.
    loading_->raise();
}

void TavrinDeskApp::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Passes the size on to whatever subscribes to the adapter, such as the settings rows that
    // choose their height by it.
    ScreenAdapter::instance().setSize(QSizeF(event->size()));
}

} // namespace tavrin
