/*
 * Paints a decorated box behind a content widget. The layout margins and the painted box use the
 * same shadow room, so they stay aligned: a padding of 12 puts the content 20 from the left edge
 * and 30 from the bottom.
 */
#include "app/widgets/desktop_kit/desktop_panel.h"

#include "app/widgets/desktop_kit/desktop_design.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The shadow lies 10 below the box and spreads half its blur of 16.
constexpr QMargins kShadowRoom(8, 0, 8, 18);

} // namespace

DesktopPanel::DesktopPanel(QWidget *content, const QMargins &padding, QWidget *parent)
    : QWidget(parent), content_(content)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding + kShadowRoom);
    // A null content gives an empty panel.
    if (content_)
        layout->addWidget(content_);
}

QMargins DesktopPanel::shadowRoom() { return kShadowRoom; }

BoxDecoration DesktopPanel::decoration() const { return DesktopDesign::panelDecoration(this, false); }

QRect DesktopPanel::boxRect() const { return rect().marginsRemoved(kShadowRoom); }

void DesktopPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    decoration().paint(painter, QRectF(boxRect()));
}

void DesktopPanel::changeEvent(QEvent *event)
{
    // The decoration is built at every paint, so a repaint picks up the new colours.
    if (event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace tavrin
