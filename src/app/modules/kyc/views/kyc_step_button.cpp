/*
 * Draws a step's button by hand from fixed settings, while QAbstractButton supplies the press,
 * hover and click handling. The size hints and the painting share labelFont(), so the label is
 * measured in the font it is drawn with.
 */
#include "app/modules/kyc/views/kyc_step_button.h"

#include "app/widgets/theme/text_scheme_extension.h"

#include <QPainter>

namespace tavrin {

namespace {

constexpr int kMinimumHeight = 44;
constexpr int kPaddingX = 24;
constexpr int kRoundedRadius = 12;

} // namespace

KycStepButton::KycStepButton(Settings settings, QWidget *parent)
    : QAbstractButton(parent), settings_(std::move(settings))
{
    setText(settings_.label);
    setEnabled(settings_.active);
    setCursor(settings_.active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
    // An empty onTap is allowed and does nothing; calling it unchecked would throw.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (settings_.active && settings_.onTap)
            settings_.onTap();
    });
}

QFont KycStepButton::labelFont() const
{
    TextStyle style = TextSchemeExtension::labelLargeTextStyle(this);
    style.fontWeight = 700;
    style.height.reset();
    return style.toFont();
}

QSize KycStepButton::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    // Text 18 pixels high gives 38 and is raised to 44; text 30 pixels high gives 50.
    return {metrics.horizontalAdvance(text()) + 2 * kPaddingX, std::max(kMinimumHeight, metrics.height() + 20)};
}

QSize KycStepButton::minimumSizeHint() const
{
    // Narrower than the label needs, so a tight layout can shrink the button and the label is
    // elided.
    return {2 * kPaddingX, sizeHint().height()};
}

void KycStepButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = settings_.fill;
    // Pressed is tested before hovered, as the pointer is usually over a pressed button.
    if (settings_.active && isDown())
        fill = fill.darker(115);
    else if (settings_.active && underMouse())
        fill = fill.darker(106);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const QRectF box(rect());
    const qreal radius = settings_.shape == Shape::pill ? box.height() / 2 : kRoundedRadius;
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(labelFont());
    painter.setPen(settings_.text);
    // Leaves 12 pixels a side, less than the 24 in sizeHint(), so the label is not cut at its
    // hinted width.
    const QString shown = QFontMetrics(labelFont()).elidedText(text(), Qt::ElideRight, width() - 2 * 12);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, shown);
}

} // namespace tavrin
