#include "app/modules/home/widgets/shortcut_editor/shortcut_click_row.h"

#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tavrin {

TextStyle shortcutTextStyle(double size, int weight)
{
    TextStyle style;
    style.fontWeight = weight;
    style.fontSize = size;
    return FullDesktopMenuStyle::withFont(style);
}

void setShortcutTextColour(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

ShortcutClickRow::ShortcutClickRow(std::function<void()> onClick, QWidget *parent)
    : QWidget(parent), onClick_(std::move(onClick))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void ShortcutClickRow::setFill(std::optional<QColor> fill, int radius)
{
    fill_ = std::move(fill);
    radius_ = radius;
    update();
}

void ShortcutClickRow::setBorder(std::optional<QColor> border, double width)
{
    border_ = std::move(border);
    borderWidth_ = width;
    update();
}

void ShortcutClickRow::click()
{
    if (onClick_)
        onClick_();
}

void ShortcutClickRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        click();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ShortcutClickRow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShortcutClickRow::paintEvent(QPaintEvent *)
{
    if (!fill_ && !border_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(border_ ? QPen(*border_, borderWidth_) : QPen(Qt::NoPen));
    painter.setBrush(fill_ ? QBrush(*fill_) : QBrush(Qt::NoBrush));
    const double inset = border_ ? borderWidth_ / 2 : 0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius_, radius_);
}

} // namespace tavrin
