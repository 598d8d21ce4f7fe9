#include "app/modules/home/widgets/dialogs/funding_dialog_route.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace tavrin {

FundingDialogRoute::FundingDialogRoute(QWidget *context, QWidget *content, Sizing sizing)
    : QWidget(DialogOverlayCore::windowOf(context)), content_(content), sizing_(std::move(sizing)),
      core_(new DialogOverlayCore(*this, DialogOverlayCore::windowOf(context), [this] { place(); }))
{
    setObjectName(QStringLiteral("fundingDialogRoute"));
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    content_->setParent(this);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &FundingDialogRoute::end);
}

FundingDialogRoute::~FundingDialogRoute()
{
    RouteResult result = core_->result();
    result.complete(QVariant());
}

void FundingDialogRoute::present()
{
    core_->present();
    setFocus(Qt::PopupFocusReason);
}

void FundingDialogRoute::end()
{
    core_->end(QVariant());
}

void FundingDialogRoute::place()
{
    const QSize wanted = sizing_ ? sizing_(size()) : content_->sizeHint();
    content_->setGeometry(QRect(QPoint((width() - wanted.width()) / 2, (height() - wanted.height()) / 2), wanted));
}

void FundingDialogRoute::keyPressEvent(QKeyEvent *event)
{
    // Reached when the shortcut is not (no active window, a child let the key pass).
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        end();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FundingDialogRoute::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!content_->geometry().contains(event->position().toPoint()))
        end();
}

void FundingDialogRoute::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    core_->paintBarrier(painter);
}

} // namespace tavrin
