/*
 * Lays out the sentence and the verify button in a fixed-height strip and paints its background.
 * retranslate() rebuilds the rich text from the stored day count, and applyTheme() sets the font;
 * the constructor runs both once the children and the row exist.
 */
#include "app/widgets/alerts/kyc_alert_widget.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/adapted_length.h"
#include "app/widgets/alerts/kyc_alert_parts.h"
#include "app/widgets/alerts/kyc_verify_button.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tavrin {

namespace {

constexpr double kTextSize = 12;
constexpr double kLetterSpacing = 0.0333;
constexpr double kBarHeight = 48;
constexpr double kGap = 8;
constexpr double kAlertPaddingX = 16;

QString colourName(QRgb colour)
{
    // HexRgb leaves out the alpha, giving the "#rrggbb" form the style attribute takes.
    return QColor::fromRgba(colour).name(QColor::HexRgb);
}

} // namespace

KYCAlertWidget::KYCAlertWidget(int days, std::function<void()> onVerify, QWidget *parent)
    : AlertView(parent), days_(days), text_(new QLabel(this)),
      verify_(new KycVerifyButton(keyText(QStringLiteral("kycAlert_verify")), std::move(onVerify), this))
{
    // Only our own translations and a number make up the sentence; it is
    // rich text for the amber run, every part escaped.
    text_->setTextFormat(Qt::RichText);
    text_->setWordWrap(true);
    const int gap = AdaptedLength::height(kGap);
    // These margins belong to the widget, not the row: they keep both the layout and the painted
    // strip clear of the gap above and below.
    setContentsMargins(0, gap, 0, gap);
    // Before adaptation this is 48 + 2 * 8 = 64, of which 48 is painted.
    setFixedHeight(AdaptedLength::height(kBarHeight) + 2 * gap);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    const int pad = AdaptedLength::width(kAlertPaddingX);
    row->setContentsMargins(pad, 0, pad, 0);
    row->setSpacing(AdaptedLength::width(16));
    row->addWidget(text_, 1, Qt::AlignVCenter);
    row->addWidget(verify_, 0, Qt::AlignVCenter);
    retranslate();
    applyTheme();
}

void KYCAlertWidget::retranslate()
{
    const KycAlertParts parts = KycAlertParts::translated(days_);
    // arg() runs on the opening tag alone, so a "%1" inside a translation is left as it is.
    text_->setText(parts.prefix.toHtmlEscaped() + QStringLiteral("<span style=\"color:%1\">").arg(colourName(daysColor)) +
                   parts.days.toHtmlEscaped() + QStringLiteral("</span>") + parts.suffix.toHtmlEscaped());
    verify_->setText(keyText(QStringLiteral("kycAlert_verify")));
    verify_->updateGeometry();
}

void KYCAlertWidget::applyTheme()
{
    // The theme supplies only what is not replaced below; the text colour stays fixed because the
    // strip is dark in both themes.
    TextStyle style = TextSchemeExtension::bodySmallTextStyle(this);
    style.fontSize = AdaptedLength::font(kTextSize);
    style.fontWeight = 400;
    style.letterSpacing = kLetterSpacing;
    style.height = 1.33;
    style.color = textColor;
    applyTextStyle(*text_, style);
    // The button's size hint is measured with a themed font, so the row has to ask for it again.
    verify_->updateGeometry();
}

void KYCAlertWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // contentsRect() leaves out the widget's margins, so the page shows through the gaps.
    painter.fillRect(contentsRect(), QColor::fromRgba(barColor));
}

} // namespace tavrin
