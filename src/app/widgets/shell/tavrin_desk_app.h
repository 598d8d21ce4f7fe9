#pragma once

#include "app/routes/route_definition.h"
#include "app/routes/route_navigator.h"
#include "app/utils/desktop/desktop_ui_mode.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <vector>

class QStackedWidget;

namespace tavrin {

class AccountAlertPresenter;
class AccountGateOpener;
class DesktopRootFrame;
class GlobalService;
class LoadingOverlay;
class RouteAppNavigation;
class ToastHost;

// The root window of the terminal: the page area under the route
// navigator, opened on "/start", with the loading indicator and the toasts
// over it. It follows the global service live: the theme mode (the
// system's brightness for "follow the system"), the locale's writing
// direction, and the desktop UI mode - every page inside the desktop frame
// unless the mode is full, switched at once. It tells the screen adapter
// its size. While it lives, the named navigation (AppNavigation), the
// toasts (AppNotice), the account-opening dialogs (AccountAlertPresenter)
// and the pages behind them (AccountGateOpener) of the application are its
// own, and it shows the signed-in account's notice pop-ups.
class TavrinDeskApp : public QMainWindow {
    Q_OBJECT

public:
    static constexpr char initialRoute[] = "/start";

    TavrinDeskApp(GlobalService &global, std::vector<RouteDefinition> routes, QWidget *parent = nullptr);
    ~TavrinDeskApp() override;

    RouteNavigator &navigator() { return *navigator_; }
    LoadingOverlay &loading() { return *loading_; }
    // Whether the pages show inside the desktop frame now.
    bool isFramed() const;
    QStackedWidget *pageArea() const { return pageArea_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    template <typename T, typename Apply>
    void follow(const Observable<T> &field, Apply apply);
    void applyUiMode(DesktopUiMode mode);

    GlobalService &global_;
    QWidget *host_;
    QStackedWidget *pageArea_;
    QPointer<DesktopRootFrame> frame_;
    LoadingOverlay *loading_;
    ToastHost *toasts_;
    std::unique_ptr<RouteNavigator> navigator_;
    std::shared_ptr<RouteAppNavigation> navigation_;
    std::shared_ptr<AccountAlertPresenter> accountAlerts_;
    std::shared_ptr<AccountGateOpener> gateOpener_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
