/*
 * Opens a menu for the wrapped child when the left button is held on it for 500 ms. The child's
 * events pass through the event filter, where a press starts a one-shot timer and a release, a
 * hide or a larger move cancels it. When the timer fires, openMenu asks the controller, builds the
 * panel on first use and shows it at the child's place on the screen. The panel has no parent
 * widget, so the destructor has to dispose of it.
 */
#include "app/widgets/popup/custom_popup_menu_wrap.h"

#include "app/utils/clock/clock.h"
#include "app/widgets/popup/popup_menu_panel.h"
#include "app/widgets/theme/theme_scope.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>

namespace tavrin {

CustomPopupMenuWrap::CustomPopupMenuWrap(Qt::Alignment alignment, const QList<ItemModel> &items, QWidget *child,
                                         QWidget *parent)
    : QWidget(parent), items_(items), child_(child)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const bool atEnd = alignment.testAnyFlag(Qt::AlignRight) || alignment.testAnyFlag(Qt::AlignTrailing);
    if (atEnd)
        row->addStretch(1);
    if (child_) {
        child_->setParent(this);
        child_->installEventFilter(this);
        row->addWidget(child_);
    }
    if (!atEnd)
        row->addStretch(1);
    // A panel that is already hidden is left alone: choose hides it before it tells the
    // controller.
    showingSubscription_ = controller_.menuIsShowing().subscribe([this](bool showing) {
        if (!showing && menu_ && menu_->isVisible())
            menu_->dismiss();
    });
}

CustomPopupMenuWrap::~CustomPopupMenuWrap()
{
    // The menu may be in the middle of its own click when its owner goes.
    if (menu_) {
        menu_->hide();
        menu_->deleteLater();
    }
}

void CustomPopupMenuWrap::openMenu()
{
    // The child is tested first, so a wrap without one never asks the controller to show.
    if (!child_ || !controller_.showMenu())
        return;
    if (!menu_)
        menu_ = new PopupMenuPanel(items_, controller_, ThemeScope::of(this)->fontFamily);
    const QRect anchor(child_->mapToGlobal(QPoint(0, 0)), child_->size());
    const QScreen *screen = child_->screen() ? child_->screen() : QGuiApplication::primaryScreen();
    menu_->showAt(anchor, screen ? screen->availableGeometry() : QRect(anchor.topLeft(), QSize(800, 600)));
}

bool CustomPopupMenuWrap::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != child_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton) {
            pressAt_ = press->position().toPoint();
            pressTimer_ = Clock::current().singleShot(longPress, [this] { openMenu(); });
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto *move = static_cast<QMouseEvent *>(event);
        // Both points are in the child's coordinates. With a drag distance of 10, a move of 6
        // across and 5 down gives 11 and cancels.
        if ((move->position().toPoint() - pressAt_).manhattanLength() > QApplication::startDragDistance())
            pressTimer_.cancel();
        break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::Hide:
        pressTimer_.cancel();
        break;
    default:
        break;
    }
    // The event is not consumed, so the child still gets its own presses and clicks.
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrin
