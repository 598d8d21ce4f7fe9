/*
 * Gives the sign-in page's frames a shared way to be styled: helpers for colours, text styles and
 * boxes, and a base class that calls the subclass's applyTheme on palette and language changes.
 */
#include "app/modules/account/login/views/login_themed_frame.h"

#include <QEvent>

namespace tavrin {

QColor loginTint(QColor color, double alpha)
{
    color.setAlphaF(alpha);
    return color;
}

TextStyle loginTextStyle(TextStyle style, const QColor &color, std::optional<double> size, std::optional<int> weight)
{
    style.color = color.rgba();
    if (size)
        style.fontSize = *size;
    if (weight)
        style.fontWeight = *weight;
    return style;
}

void setLoginBox(QWidget &widget, const QColor &fill, const QColor &border, int radius)
{
    // A name already set is kept. Otherwise the widget's address in hexadecimal makes one that no
    // other living widget gets, so the "#name" rule matches this widget alone.
    if (widget.objectName().isEmpty())
        widget.setObjectName(QStringLiteral("loginBox%1").arg(quintptr(&widget), 0, 16));
    widget.setAttribute(Qt::WA_StyledBackground);
    const QString borderRule = border.isValid()
                                   ? QStringLiteral("border: 1px solid %1;").arg(border.name(QColor::HexArgb))
                                   : QStringLiteral("border: none;");
    const QString sheet = QStringLiteral("#%1 { background: %2; %3 border-radius: %4px; }")
                              .arg(widget.objectName(), fill.isValid() ? fill.name(QColor::HexArgb) : QStringLiteral("transparent"),
                                   borderRule)
                              .arg(radius);
    // Setting the sheet can itself cause change events that lead back here through applyTheme;
    // skipping an equal sheet ends that round.
    if (widget.styleSheet() != sheet)
        widget.setStyleSheet(sheet);
}

// applyTheme is pure virtual and cannot be called from here; that is why the subclass calls it.
LoginThemedFrame::LoginThemedFrame(QWidget *parent) : QFrame(parent) {}

void LoginThemedFrame::changeEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::PaletteChange || type == QEvent::LanguageChange)
        applyTheme();
    QFrame::changeEvent(event);
}

} // namespace tavrin
