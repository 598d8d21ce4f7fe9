/*
 * Paints a themed box behind a column of child views. The constructor and boxRect both use room(),
 * so the painted box and the contents shift together when a kind keeps space for a shadow.
 */
#include "app/modules/home/widgets/standard_shell/shell_card.h"

#include "app/widgets/desktop_kit/desktop_design.h"
#include "app/widgets/desktop_kit/desktop_panel.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

ShellCard::ShellCard(Kind kind, const QMargins &padding, double radius, QWidget *parent)
    : QWidget(parent), kind_(kind), radius_(radius), column_(new QVBoxLayout(this))
{
    // The shadow room is added to the padding, so children keep the full padding from the box edge
    // rather than from the widget edge.
    column_->setContentsMargins(padding + room());
    column_->setSpacing(10);
}

QMargins ShellCard::room() const { return kind_ == Kind::rail ? DesktopPanel::shadowRoom() : QMargins(); }

QRect ShellCard::boxRect() const { return rect().marginsRemoved(room()); }

BoxDecoration ShellCard::decoration() const
{
    switch (kind_) {
    case Kind::rail:
        return DesktopDesign::panelDecoration(this, true, false, radius_);
    case Kind::panel:
        return BoxDecoration{DesktopDesign::panel(this), radius_, DesktopDesign::border(this), 1, {}};
    // Muted leaves the switch and shares the final return, so the function has a result on every
    // path.
    case Kind::muted:
        break;
    }
    return BoxDecoration{DesktopDesign::panelMuted(this), radius_, {}, 0, {}};
}

void ShellCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    decoration().paint(painter, QRectF(boxRect()));
}

void ShellCard::changeEvent(QEvent *event)
{
    // Nothing from the theme is stored, so repainting is enough.
    if (event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace tavrin
