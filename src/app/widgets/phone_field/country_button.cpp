/*
 * Paints a button made of an arrow, a flag and a calling code from left to right, and sizes it
 * from the same measures. setCountry supplies the flag and the text. sizeHint adds up the widths
 * and gaps that paintEvent then walks through with a running x, so a gap or font changed in one
 * must change in the other. Only the code gives way when the button is narrower than its hint.
 */
#include "app/widgets/phone_field/country_button.h"

#include "app/widgets/phone_field/flag_font.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tavrin {

namespace {

// The gaps in front of the arrow, after it, after the flag and after the code.
constexpr int kLead = 4;
constexpr int kAfterArrow = 4;
constexpr int kAfterFlag = 8;
constexpr int kTrail = 8;

} // namespace

CountryButton::CountryButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Maximum makes the hint's width the upper limit; a layout may still squeeze the button down
    // to minimumSizeHint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

void CountryButton::setCountry(const PhoneCountry &country)
{
    flag_ = country.flag;
    setText(QLatin1Char('+') + country.dialCode);
    // Another flag or code can change the hint, so the layout has to ask for it again; update
    // alone would repaint at the old size.
    updateGeometry();
    update();
}

QFont CountryButton::codeFont() const { return TextSchemeExtension::bodyLargeTextStyle(this).toFont(); }

QSize CountryButton::sizeHint() const
{
    const int flagWidth = QFontMetrics(flagFont(flagSize)).horizontalAdvance(flag_);
    const int codeWidth = QFontMetrics(codeFont()).horizontalAdvance(text());
    const int height = std::max({arrowSize, QFontMetrics(flagFont(flagSize)).height(), QFontMetrics(codeFont()).height()});
    // With a flag 22 wide and a code 30 wide this is 4 + 20 + 4 + 22 + 8 + 30 + 8 = 96.
    return {kLead + arrowSize + kAfterArrow + flagWidth + kAfterFlag + codeWidth + kTrail, height + 8};
}

QSize CountryButton::minimumSizeHint() const
{
    // Gives up half of the code's width and nothing else, as the code is the one part paintEvent
    // can shrink.
    const QSize full = sizeHint();
    return {full.width() - QFontMetrics(codeFont()).horizontalAdvance(text()) / 2, full.height()};
}

void CountryButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        updateGeometry();
    QAbstractButton::changeEvent(event);
}

void CountryButton::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CountryButton::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CountryButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = ColorSchemeExtension::onSurfaceColor(this);
    if (isDown() || hovered_ || hasFocus()) {
        QPainterPath area;
        area.addRoundedRect(QRectF(rect()).adjusted(1, 2, -1, -2), 8, 8);
        painter.fillPath(area, QColor::fromRgba(withOpacity(ink.rgba(), isDown() ? 0.16 : 0.08)));
    }
    int x = kLead;
    paintBoxIcon(painter, QRectF(x, (height() - arrowSize) / 2.0, arrowSize, arrowSize), Icon::fieldArrowDown, ink);
    x += arrowSize + kAfterArrow;

    const QFont flag = flagFont(flagSize);
    const int flagWidth = QFontMetrics(flag).horizontalAdvance(flag_);
    painter.setFont(flag);
    painter.setPen(ink);
    painter.drawText(QRect(x, 0, flagWidth, height()), Qt::AlignCenter, flag_);
    x += flagWidth + kAfterFlag;

    // The code scales down to the room left rather than being cut.
    QFont code = codeFont();
    const int room = std::max(1, width() - x - kTrail);
    const int needed = QFontMetrics(code).horizontalAdvance(text());
    // A 16 pixel font that needs 40 in a room of 30 becomes 16 * 30 / 40 = 12. The size stops at
    // 6, and a font sized in points reports -1 here and is left as it is.
    if (needed > room && code.pixelSize() > 0)
        code.setPixelSize(std::max(6, code.pixelSize() * room / needed));
    painter.setFont(code);
    painter.drawText(QRect(x, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace tavrin
