/*
 * Turns a whole widget into one button that runs a stored action and paints its own box, ink and
 * focus ring. Pointer taps and keys all end in the clicked signal, which calls the action.
 * Subclasses supply the box through rowDecoration() and restyle their parts in applyTheme().
 */
#include "app/modules/settings/widgets/settings_tap_target.h"

#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

constexpr double kHoverInk = 0.05;
constexpr double kPressInk = 0.1;
constexpr double kFocusRingWidth = 1.5;

} // namespace

SettingsTapTarget::SettingsTapTarget(std::function<void()> onTap, std::optional<QColor> accentColor, QWidget *parent)
    : QAbstractButton(parent), onTap_(std::move(onTap)), accentColor_(std::move(accentColor))
{
    // Keyboard focus only: a pointer tap does not leave a focus ring behind.
    setFocusPolicy(hasTapAction() ? Qt::TabFocus : Qt::NoFocus);
    // The action cannot be replaced later, so focus, hover and cursor are settled once. WA_Hover
    // makes the widget repaint when the pointer enters or leaves, which the hover ink relies on.
    if (hasTapAction()) {
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
    }
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onTap_)
            onTap_();
    });
}

QColor SettingsTapTarget::accent() const
{
    // Looked up at each call, so the default follows the theme while a given accent stays the
    // same.
    return accentColor_ ? *accentColor_ : ColorSchemeExtension::onSurfaceColor(this);
}

BoxDecoration SettingsTapTarget::rowDecoration() const
{
    BoxDecoration decoration;
    decoration.color = Qt::transparent;
    return decoration;
}

void SettingsTapTarget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const BoxDecoration box = rowDecoration();
    box.paint(painter, QRectF(rect()));
    if (!hasTapAction())
        return;
    // Pressing wins over hovering, so the two inks never add up.
    const double ink = isDown() ? kPressInk : (underMouse() ? kHoverInk : 0);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), box.radius, box.radius);
    if (ink > 0) {
        QColor tone = ColorSchemeExtension::onSurfaceColor(this);
        tone.setAlphaF(ink);
        painter.fillPath(shape, tone);
    }
    if (hasFocus()) {
        // A stroke is centred on its path, so moving it in by half its width, 0.75, keeps the ring
        // inside the widget.
        const double inset = kFocusRingWidth / 2;
        painter.setPen(QPen(ColorSchemeExtension::primaryColor(this), kFocusRingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), box.radius, box.radius);
    }
}

void SettingsTapTarget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
    QAbstractButton::changeEvent(event);
}

void SettingsTapTarget::keyPressEvent(QKeyEvent *event)
{
    if (hasTapAction() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Accepting the key keeps it from going on to the parent, such as a dialog with its own
        // handling of Return.
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace tavrin
