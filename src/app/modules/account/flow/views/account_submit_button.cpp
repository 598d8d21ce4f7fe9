/*
 * Draws the whole button itself and shows either the label or a spinning ring in its centre. The
 * busy flag, changed only through `setBusy`, decides which, and painting and mouse handling both
 * read it. Being busy is separate from being disabled, so a form may set both.
 */
#include "app/modules/account/flow/views/account_submit_button.h"

#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

constexpr int kRadius = 12;

} // namespace

AccountSubmitButton::AccountSubmitButton(const QString &label, int height, QWidget *parent)
    : QAbstractButton(parent),
      spinner_(new ProgressRing({.diameter = spinnerSize,
                                 .stroke = 2,
                                 .color = [](const QWidget *ring) { return ColorSchemeExtension::onPrimaryColor(ring); }},
                                this))
{
    setText(label);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    spinner_->setFixedSize(spinnerSize, spinnerSize);
    // Hidden explicitly, since a child widget otherwise appears together with its parent.
    spinner_->hide();
}

void AccountSubmitButton::setBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    spinner_->setVisible(busy);
    update();
}

QSize AccountSubmitButton::sizeHint() const
{
    // Uses the same text style as `paintEvent`, so the two must change together. A label 100 wide
    // asks for 148; painting insets 16 on each side, leaving 116, so the label is not cut at this
    // size.
    const QFontMetrics metrics(TextSchemeExtension::labelLargeTextStyle(this).toFont());
    return {metrics.horizontalAdvance(text()) + 48, height()};
}

void AccountSubmitButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // No layout manages the ring, so it is centred by hand: in a button of 300 by 48 it goes to
    // 140, 14.
    spinner_->move((width() - spinnerSize) / 2, (height() - spinnerSize) / 2);
}

void AccountSubmitButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        update();
    QAbstractButton::changeEvent(event);
}

void AccountSubmitButton::mousePressEvent(QMouseEvent *event)
{
    // Skipping the base handler keeps the button from going down, and accepting the event keeps
    // the press from reaching the parent.
    if (busy_) {
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void AccountSubmitButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset leaves room for the smoothed edge and part of the focus outline.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    const QRgb onSurface = ColorSchemeExtension::onSurfaceColor(this).rgba();
    // A busy button keeps its primary fill even when disabled, because the ring is drawn in the
    // colour meant to lie on it.
    const bool active = isEnabled() || busy_;
    QColor fill = active ? ColorSchemeExtension::primaryColor(this) : QColor::fromRgba(withOpacity(onSurface, 0.12));
    painter.fillPath(shape, fill);
    if (active && isDown())
        painter.fillPath(shape, QColor::fromRgba(withOpacity(ColorSchemeExtension::onPrimaryColor(this).rgba(), 0.16)));
    if (hasFocus())
        painter.strokePath(shape, QPen(ColorSchemeExtension::onPrimaryColor(this), 1.5));
    // The ring is a child widget and paints itself over the fill, so only the label is left out.
    if (busy_)
        return;
    TextStyle style = TextSchemeExtension::labelLargeTextStyle(this);
    painter.setFont(style.toFont());
    painter.setPen(active ? ColorSchemeExtension::onPrimaryColor(this) : QColor::fromRgba(withOpacity(onSurface, 0.38)));
    const QRect box = rect().adjusted(16, 0, -16, 0);
    // A label too long for the inset box ends in an ellipsis instead of running over the edge.
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                     QFontMetrics(painter.font()).elidedText(text(), Qt::ElideRight, box.width()));
}

} // namespace tavrin
