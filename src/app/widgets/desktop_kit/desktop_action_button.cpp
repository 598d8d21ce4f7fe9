/*
 * Paints an icon button with an optional label, taking its colours from the theme at every paint.
 * Pointer events choose a target ink level, and fadeInkTo records where the fade starts, where it
 * ends and when. The level itself is not stored: inkLevel computes it from the clock, while a
 * repeating timer only asks for repaints until the fade is over. Without an action the button is
 * disabled and the ink stays at 0.
 */
#include "app/widgets/desktop_kit/desktop_action_button.h"

#include "app/utils/clock/clock.h"
#include "app/widgets/desktop_kit/desktop_design.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

constexpr int kHeight = 38;
constexpr int kPaddingX = 12;
constexpr int kIconSize = 16;
constexpr int kIconGap = 8;
constexpr double kRadius = 14;
constexpr qint64 kFadeMs = 200;
constexpr auto kFrameInterval = 16ms;
// The ink at rest, under the pointer and pressed.
constexpr double kRestInk = 0;
constexpr double kHoverInk = 0.5;
constexpr double kPressedInk = 1;
// onSurface at this opacity at full ink.
constexpr double kInkOpacity = 0.12;

} // namespace

DesktopActionButton::DesktopActionButton(Settings settings, QWidget *parent)
    : QAbstractButton(parent), settings_(std::move(settings))
{
    setText(settings_.label);
    setIcon(settings_.icon);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!settings_.showLabel)
        setToolTip(settings_.label);
    if (hasAction()) {
        setCursor(Qt::PointingHandCursor);
        // Connected only when there is an action, since calling an empty std::function throws.
        connect(this, &QAbstractButton::clicked, this, [this] { settings_.action(); });
    } else {
        // Drawn as usual, but no pointer or key reaches it.
        setEnabled(false);
        setFocusPolicy(Qt::NoFocus);
    }
    applyStyle();
}

void DesktopActionButton::setLabel(const QString &label)
{
    settings_.label = label;
    setText(label);
    if (!settings_.showLabel)
        setToolTip(label);
    // The hinted width depends on the label, so the layout has to ask for it again.
    updateGeometry();
    update();
}

// Both sizeHint and paintEvent measure with this font, so the width asked for matches the text
// drawn.
QFont DesktopActionButton::labelFont() const
{
    TextStyle style = TextSchemeExtension::labelMediumTextStyle(this);
    style.fontWeight = 800;
    return style.toFont();
}

void DesktopActionButton::applyStyle()
{
    setFont(labelFont());
    updateGeometry();
    update();
}

QSize DesktopActionButton::sizeHint() const
{
    // A label 60 wide gives 24 + 16 + 8 + 60 + 1 = 109; the icon alone gives 40.
    int width = kPaddingX * 2 + kIconSize;
    if (settings_.showLabel)
        // One pixel more for the fraction the rounded advance leaves out.
        width += kIconGap + QFontMetrics(labelFont()).horizontalAdvance(settings_.label) + 1;
    return QSize(width, kHeight);
}

QColor DesktopActionButton::surfaceColor() const
{
    const QColor muted = DesktopDesign::panelMuted(this);
    if (!settings_.selected)
        return muted;
    // The primary tint laid over the muted surface.
    const QColor tint = QColor::fromRgba(withOpacity(ColorSchemeExtension::primaryColor(this).rgba(), 0.16));
    // Mixes each channel by the tint's alpha: at 0.16, a muted red of 0.2 under a primary red of
    // 1.0 becomes about 0.33. The muted alpha is kept, so a selected button is as opaque as the
    // others.
    const double a = tint.alphaF();
    return QColor::fromRgbF(muted.redF() * (1 - a) + tint.redF() * a, muted.greenF() * (1 - a) + tint.greenF() * a,
                            muted.blueF() * (1 - a) + tint.blueF() * a, muted.alphaF());
}

QColor DesktopActionButton::borderColor() const
{
    return settings_.selected ? QColor::fromRgba(withOpacity(ColorSchemeExtension::primaryColor(this).rgba(), 0.52))
                              : DesktopDesign::borderStrong(this);
}

double DesktopActionButton::inkLevel() const
{
    const qint64 elapsed = Clock::current().nowMs() - inkStartMs_;
    if (elapsed >= kFadeMs)
        return inkTo_;
    // A linear fade: 50 ms into one from 0 to 0.5 the level is 0.125. A clock that steps back
    // counts as no time passed.
    const double t = std::max<qint64>(0, elapsed) / double(kFadeMs);
    return inkFrom_ + (inkTo_ - inkFrom_) * t;
}

void DesktopActionButton::fadeInkTo(double level)
{
    // Asking for the current target again must not restart a fade under way.
    if (!hasAction() || level == inkTo_)
        return;
    // Read before the target and start time change, because inkLevel uses both. A fade turned
    // round halfway thus goes on from the ink shown, without a jump.
    inkFrom_ = inkLevel();
    inkTo_ = level;
    inkStartMs_ = Clock::current().nowMs();
    // A running timer also serves the new fade: its end check reads inkStartMs_, which has just
    // moved forward.
    if (!inkFrames_.isActive()) {
        inkFrames_ = Clock::current().repeating(kFrameInterval, [this] {
            // Asked for before the end check, so the final level is painted too.
            update();
            if (Clock::current().nowMs() - inkStartMs_ >= kFadeMs)
                inkFrames_.cancel();
        });
    }
    update();
}

void DesktopActionButton::enterEvent(QEnterEvent *event)
{
    // The space key can already hold the button down when the pointer enters.
    fadeInkTo(isDown() ? kPressedInk : kHoverInk);
    QAbstractButton::enterEvent(event);
}

void DesktopActionButton::leaveEvent(QEvent *event)
{
    fadeInkTo(kRestInk);
    QAbstractButton::leaveEvent(event);
}

void DesktopActionButton::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    // The base class has updated the down state by now. It ignores buttons other than the left
    // one, so those bring no splash.
    if (isDown())
        fadeInkTo(kPressedInk);
}

void DesktopActionButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class emits clicked from here, so the action runs before the ink falls back.
    QAbstractButton::mouseReleaseEvent(event);
    fadeInkTo(underMouse() ? kHoverInk : kRestInk);
}

void DesktopActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px border on pixel centres, which keeps it sharp and inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(shape, surfaceColor());
    const QRgb onSurface = ColorSchemeExtension::onSurfaceColor(this).rgba();
    // Ink scales the opacity: hover lays onSurface at 0.12 * 0.5 = 0.06, a full press at 0.12.
    if (const double ink = inkLevel(); ink > 0)
        painter.fillPath(shape, QColor::fromRgba(withOpacity(onSurface, kInkOpacity * ink)));
    painter.setPen(QPen(borderColor(), 1));
    painter.drawPath(shape);

    const QRect inside = rect().adjusted(kPaddingX, 0, -kPaddingX, 0);
    const QRect iconBox(inside.left(), (height() - kIconSize) / 2, kIconSize, kIconSize);
    painter.drawPixmap(iconBox, tintedIcon(settings_.icon, iconBox.size(), QColor::fromRgba(onSurface),
                                           devicePixelRatioF()));
    if (!settings_.showLabel)
        return;
    painter.setFont(labelFont());
    painter.setPen(QColor::fromRgba(onSurface));
    const QRect labelBox = inside.adjusted(kIconSize + kIconGap, 0, 0, 0);
    // The label fits at the hinted width; the ellipsis appears when the button is made narrower.
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(labelFont()).elidedText(settings_.label, Qt::ElideRight, labelBox.width()));
}

void DesktopActionButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyStyle();
    QAbstractButton::changeEvent(event);
}

} // namespace tavrin
