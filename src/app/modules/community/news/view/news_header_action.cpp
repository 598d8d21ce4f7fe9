/*
 * Draws a small button whose fixed size follows its text. setLabel() keeps the source string in
 * label_ and puts the shown text in text(), which sizeHint() measures and paintEvent() draws, both
 * with labelFont(); a language change runs setLabel() again on the kept source.
 */
#include "app/modules/community/news/view/news_header_action.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>
#include <QPainter>

namespace tavrin {

NewsHeaderAction::NewsHeaderAction(QString label, QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setLabel(std::move(label));
}

void NewsHeaderAction::setLabel(QString label)
{
    label_ = std::move(label);
    setText(fullDesktopText(label_));
    // Needs the new text() set first, since sizeHint() measures it.
    setFixedSize(sizeHint());
    update();
}

QFont NewsHeaderAction::labelFont() const
{
    QFont face = font();
    face.setPixelSize(11);
    face.setWeight(QFont::DemiBold);
    return face;
}

QSize NewsHeaderAction::sizeHint() const
{
    // A label 40 pixels wide gives 60 by 26: 9 on each side and 2 more.
    return {QFontMetrics(labelFont()).horizontalAdvance(text()) + 2 * 9 + 2, 26};
}

void NewsHeaderAction::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = FullDesktopPalette::raised(this);
    if (isEnabled() && underMouse())
        fill = FullDesktopPalette::selected(this);
    painter.setPen(QPen(FullDesktopPalette::line(this), 1));
    painter.setBrush(fill);
    // The half-pixel inset keeps the 1-pixel outline inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    painter.setFont(labelFont());
    painter.setPen(isEnabled() ? FullDesktopPalette::text(this) : FullDesktopPalette::muted(this));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void NewsHeaderAction::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setLabel(label_);
}

} // namespace tavrin
