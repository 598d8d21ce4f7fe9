/*
 * Builds a column of test buttons from a table and runs the matching action on the WebSocket
 * service at a click. Each click starts run() as a detached coroutine, which calls the service and
 * reports with a toast. The network check has its own coroutine because it can end in three ways.
 * The service passed in must not be null, since the actions use it directly.
 */
#include "app/modules/debug/widgets/debug_socket_actions.h"

#include "app/dataSdk/ws/connectivity_monitor.h"
#include "app/dataSdk/ws/qt_connectivity_monitor.h"
#include "app/dataSdk/ws/web_socket_service.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/function_util/show_error_tip_toast.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/scheme_brightness.h"
#include "theme/debug_role_colors.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The buttons' icons are painted at the size they show.
constexpr int kActionIconSide = 20;

// The two colours are pointers to members, so the table can be constant while the actual values
// are picked later from the palette of the current scheme. The label is UTF-8 source text,
// translated when the button is made.
struct ButtonSpec {
    DebugSocketActions::Action action;
    const char *label;
    Icon icon;
    QRgb DebugRoleColors::*background;
    QRgb DebugRoleColors::*text;
};

// The buttons' own colours: each test action keeps one colour in both
// schemes, so it is found at a glance.
const ButtonSpec specs[] = {
    {DebugSocketActions::Action::reconnect, "手动重连", Icon::debugRefresh, &DebugRoleColors::reconnectAction,
     &DebugRoleColors::onReconnectAction},
    {DebugSocketActions::Action::checkNetwork, "检查网络并重连", Icon::networkCheck,
     &DebugRoleColors::networkCheckAction, &DebugRoleColors::onAction},
    {DebugSocketActions::Action::disconnect, "断开连接（测试重连）", Icon::debugLinkOff,
     &DebugRoleColors::disconnectAction, &DebugRoleColors::onAction},
    {DebugSocketActions::Action::sendKeepAlive, "发送心跳", Icon::heart, &DebugRoleColors::keepAliveAction,
     &DebugRoleColors::onAction},
    {DebugSocketActions::Action::resetKeepTime, "重置心跳时间", Icon::debugClock, &DebugRoleColors::resetKeepTimeAction,
     &DebugRoleColors::onAction},
};

// Title and message are translated separately and then joined by a line break, so each needs its
// own entry in the translations.
void notify(const char *title, const char *message)
{
    showErrorTipToast(fullDesktopText(QString::fromUtf8(title)) + QLatin1Char('\n')
                      + fullDesktopText(QString::fromUtf8(message)));
}

// An empty list counts as offline, and so does a list that contains none beside other kinds: wifi
// alone is true, wifi with none is false.
bool networkAvailable(const ConnectivityList &kinds)
{
    return !kinds.isEmpty() && !kinds.contains(ConnectivityKind::none);
}

} // namespace

DebugSocketActions::DebugSocketActions(std::shared_ptr<WebSocketService> service, QWidget *parent)
    : QWidget(parent), service_(std::move(service))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const DebugRoleColors &colors = debugRoleColors(schemeBrightness(this));
    for (const ButtonSpec &spec : specs) {
        const QColor background = QColor::fromRgba(colors.*spec.background);
        const QColor text = QColor::fromRgba(colors.*spec.text);
        auto *button = new QPushButton(QIcon(boxIconPixmap(spec.icon, kActionIconSide, text, devicePixelRatioF())),
                                       fullDesktopText(QString::fromUtf8(spec.label)), this);
        button->setIconSize(QSize(kActionIconSide, kActionIconSide));
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(40);
        // The pressed colour is the background with its brightness divided by 1.15, for example
        // 230 becomes 200.
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                                             " padding: 8px 14px; font-weight: 600; }"
                                             "QPushButton:pressed { background: %3; }")
                                  .arg(background.name(QColor::HexArgb), text.name(QColor::HexArgb),
                                       background.darker(115).name(QColor::HexArgb)));
        const Action action = spec.action;
        // An action may wait on the network, so the click handler starts it and returns at once.
        connect(button, &QPushButton::clicked, this,
                [this, action] { startDetached(run(action), QStringLiteral("a debug console test action")); });
        column->addWidget(button);
        buttons_ << button;
    }
}

QPushButton *DebugSocketActions::button(Action action) const
{
    // Works by position: buttons_ is filled in table order, so the entries of specs must stand in
    // the order of the Action values, counted from 0. A value beyond the list gives null.
    return buttons_.value(static_cast<int>(action));
}

// The view may be gone when a wait ends. After a co_await only locals and free functions may be
// used here, not members.
QCoro::Task<void> DebugSocketActions::run(Action action)
{
    // The service outlives this view's wait: the copy keeps it.
    const std::shared_ptr<WebSocketService> service = service_;
    switch (action) {
    case Action::reconnect:
        co_await service->manualReconnect();
        // Comes after the wait, so the toast appears once the reconnect call has completed, not
        // when the button is pressed.
        notify("提示", "已触发手动重连");
        break;
    case Action::checkNetwork:
        co_await checkNetworkAndReconnect();
        break;
    case Action::disconnect:
        service->closeChannelForTesting();
        notify("提示", "已手动断开连接，将自动重连");
        break;
    case Action::sendKeepAlive:
        service->sendKeepAlive();
        notify("提示", "已发送心跳消息");
        break;
    case Action::resetKeepTime:
        service->markLinkAlive();
        notify("提示", "已重置心跳时间");
        break;
    }
}

// Stops with a warning when offline and with a notice when already connected; only an available
// network without a connection leads to a reconnect.
QCoro::Task<void> DebugSocketActions::checkNetworkAndReconnect()
{
    const std::shared_ptr<WebSocketService> service = service_;
    std::shared_ptr<ConnectivityMonitor> monitor = DependencyContainer::instance().tryFind<ConnectivityMonitor>();
    // Without a registered monitor a temporary one is made. The local pointer keeps it alive
    // across the wait below.
    if (!monitor)
        monitor = std::make_shared<QtConnectivityMonitor>();
    const ConnectivityList kinds = co_await monitor->checkConnectivity();
    if (!networkAvailable(kinds)) {
        notify("警告", "当前无网络连接");
        co_return;
    }
    if (service->isConnected()()) {
        notify("提示", "网络正常，WebSocket 已连接");
        co_return;
    }
    // Shown before the reconnect, unlike in run(), and no second toast follows when it completes.
    notify("提示", "检测到网络可用，触发重连...");
    // This call sets the path apart from the plain reconnect action, which goes straight to
    // manualReconnect.
    service->forgetReconnectTimer();
    co_await service->manualReconnect();
}

} // namespace tavrin
