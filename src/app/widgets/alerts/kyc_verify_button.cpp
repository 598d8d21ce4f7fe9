/*
 * Sizes and paints a pill around its label. labelFont() serves both sizeHint() and paintEvent(),
 * so the text is measured in the font it is drawn with. The colours are constants; only the font
 * depends on the theme.
 */
#include "app/widgets/alerts/kyc_verify_button.h"

#include "app/widgets/alerts/adapted_length.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QFontMetrics>
#include <QPainter>

namespace tavrin {

namespace {

constexpr double kLabelSize = 12;
constexpr double kLetterSpacing = 0.05;
constexpr double kPaddingX = 12;
constexpr double kPaddingY = 6;
// The pill darkens a little under the pointer and when pressed.
constexpr int kHoverDarker = 108;
constexpr int kPressedDarker = 118;

} // namespace

KycVerifyButton::KycVerifyButton(QString label, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    // Needed for a repaint when the pointer enters or leaves, since the fill depends on
    // underMouse().
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        // An empty std::function would throw when called, so a button without an action just
        // ignores the click.
        if (action)
            action();
    });
}

QFont KycVerifyButton::labelFont() const
{
    TextStyle style = TextSchemeExtension::labelLargeTextStyle(this);
    style.fontSize = AdaptedLength::font(kLabelSize);
    style.fontWeight = 500;
    style.letterSpacing = kLetterSpacing;
    // The label is a single line, so the theme's line height is dropped.
    style.height.reset();
    return style.toFont();
}

QSize KycVerifyButton::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    // Before adaptation, a label 40 wide gives 40 + 2 * 12 + 1 = 65.
    return QSize(metrics.horizontalAdvance(text()) + 2 * AdaptedLength::width(kPaddingX) + 1,
                 metrics.height() + 2 * AdaptedLength::height(kPaddingY));
}

void KycVerifyButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = QColor::fromRgba(fillColor);
    // Pressed is tested first, as the pointer is usually over a pressed button too.
    if (isDown())
        fill = fill.darker(kPressedDarker);
    else if (underMouse())
        fill = fill.darker(kHoverDarker);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const QRectF pill = QRectF(rect());
    // A radius of half the height makes the ends full semicircles.
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setFont(labelFont());
    painter.setPen(QColor::fromRgba(labelColor));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

} // namespace tavrin
