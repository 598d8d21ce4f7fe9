#include "app/modules/home/widgets/bars/top_navigation_tab.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/text_scale.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace tavrin {

TopNavigationTab::TopNavigationTab(const QString &label, QWidget *parent) : QPushButton(label, parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    restyle();
}

void TopNavigationTab::restyle()
{
    // In place of the application's button rules (padding, heights); the
    // label size follows the desktop text scale.
    setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; margin: 0; min-height: 0;"
                                 " background: transparent; font-size: %1px; }")
                      .arg(labelPixels()));
    updateGeometry();
}

int TopNavigationTab::labelPixels() const { return qRound(13 * textScaleOf(this)); }

QFont TopNavigationTab::labelFont() const
{
    // The size the style sheet gives, known before any polish.
    QFont face = font();
    face.setPixelSize(labelPixels());
    face.setWeight(isChecked() ? QFont::ExtraBold : QFont::DemiBold);
    return face;
}

QSize TopNavigationTab::sizeHint() const
{
    // Sized for the bold face, so that selecting never moves the row.
    QFont bold = labelFont();
    bold.setWeight(QFont::ExtraBold);
    // Two pixels for the fractional advances the eliding counts.
    const int wanted = QFontMetrics(bold).horizontalAdvance(text()) + 2 * padding + 2;
    return {std::clamp(wanted, minimumTabWidth, maximumTabWidth), 50};
}

QString TopNavigationTab::shownLabel() const
{
    return QFontMetrics(labelFont()).elidedText(text(), Qt::ElideRight, width() - 2 * padding);
}

void TopNavigationTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool selected = isChecked();
    if (selected)
        painter.fillRect(rect(), FullDesktopPalette::selected(this));
    if (selected)
        painter.fillRect(QRect(0, height() - 3, width(), 3), QColor::fromRgba(barColor));
    const bool hot = underMouse();
    painter.setPen(selected || hot ? FullDesktopPalette::text(this) : FullDesktopPalette::muted(this));
    painter.setFont(labelFont());
    painter.drawText(rect().adjusted(padding, 0, -padding, 0), Qt::AlignCenter, shownLabel());
}

void TopNavigationTab::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

} // namespace tavrin
