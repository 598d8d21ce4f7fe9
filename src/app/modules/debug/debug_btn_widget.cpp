/*
 * Wraps a child view and turns a run of left clicks on it into opening the debug console. A press
 * sets pressed_, a release inside the widget counts as a tap in taps_, and the tap that completes
 * the run starts openConsole(), which waits for the debug service's login and then pushes the
 * page.
 */
#include "app/modules/debug/debug_btn_widget.h"

#include "app/modules/debug/debug_page.h"
#include "app/modules/debug/debug_password_dialog.h"
#include "app/routes/route_app_navigation.h"
#include "app/services/debug/debug_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"

#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrin {

DebugBtnWidget::DebugBtnWidget(QWidget *child, QWidget *parent) : QWidget(parent), child_(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child_);
}

void DebugBtnWidget::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void DebugBtnWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tapped = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // tap() comes before the opening_ test, so taps during a pending login are still counted but
    // open nothing.
    if (tapped && taps_.tap() && !opening_)
        startDetached(openConsole(), QStringLiteral("opening the debug console"));
}

QCoro::Task<void> DebugBtnWidget::openConsole()
{
    const std::shared_ptr<DebugService> service = DebugService::maybeTo();
    if (!service)
        co_return;
    const QPointer<DebugBtnWidget> self(this);
    const QPointer<QWidget> host = window();
    opening_ = true;
    auto unlocking = service->login([host]() { return DebugPasswordDialog::ask(host.data()); });
    const bool unlocked = co_await std::move(unlocking);
    // The widget may be destroyed during the wait, so opening_ is touched only after this check.
    if (!self)
        co_return;
    opening_ = false;
    if (!unlocked)
        co_return;
    const auto navigation = std::dynamic_pointer_cast<RouteAppNavigation>(
        DependencyContainer::instance().tryFind<AppNavigation>());
    if (navigation)
        navigation->pushPage(DebugPage::route());
}

} // namespace tavrin
