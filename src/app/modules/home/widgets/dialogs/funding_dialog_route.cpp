#include "app/modules/home/widgets/dialogs/funding_dialog_route.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace tavrin {

FundingDialogRoute::FundingDialogRoute(QWidget *context, QWidget *content, Sizing sizing)
    : QWidget(context ? context->window() : nullptr), window_(context ? context->window() : nullptr),
      content_(content), sizing_(std::move(sizing))
{
    setObjectName(QStringLiteral("fundingDialogRoute"));
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    content_->setParent(this);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &FundingDialogRoute::end);
    if (window_)
        window_->installEventFilter(this);
}

FundingDialogRoute::~FundingDialogRoute() { result_.complete(QVariant()); }

void FundingDialogRoute::present()
{
    place();
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
}

void FundingDialogRoute::end()
{
    if (result_.isComplete())
        return;
    result_.complete(QVariant());
    hide();
    deleteLater();
}

void FundingDialogRoute::place()
{
    if (window_)
        setGeometry(window_->rect());
    const QSize wanted = sizing_ ? sizing_(size()) : content_->sizeHint();
    content_->setGeometry(QRect(QPoint((width() - wanted.width()) / 2, (height() - wanted.height()) / 2), wanted));
}

bool FundingDialogRoute::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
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
    QPainter(this).fillRect(rect(), QColor::fromRgba(barrierColor));
}

} // namespace tavrin
