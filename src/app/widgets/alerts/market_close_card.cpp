/*
 * Stacks the title over the notice between a clock tile and an optional close box, with lengths
 * adapted to the screen. The constructor builds the row once and then runs retranslate() for the
 * texts and applyTheme() for fonts and colours. The background is painted directly, reading its
 * colours and radius on each paint.
 */
#include "app/widgets/alerts/market_close_card.h"

#include "app/utils/format/key_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/alerts/adapted_length.h"
#include "app/widgets/alerts/clock_badge.h"
#include "app/widgets/alerts/market_close_alert_lines.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr double kNoticeOpacity = 0.68;
// A long notice wraps; beyond this many lines it is cut.
constexpr int kNoticeLines = 3;

} // namespace

// Here notice_ is the label; the text itself is handed to the base and read back through notice().
MarketCloseCard::MarketCloseCard(QString notice, std::function<void()> onClose, QWidget *parent)
    : MarketCloseLayout(std::move(notice), parent), title_(new ElidedTextLabel(1, this)),
      notice_(new ElidedTextLabel(kNoticeLines, this))
{
    const ScreenAdapter &screen = ScreenAdapter::instance();
    auto *lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(AdaptedLength::height(4));
    lines->addWidget(title_);
    lines->addWidget(notice_);

    auto *row = new QHBoxLayout(this);
    // The width scale is used on all four sides, so the padding stays even where height scales
    // differently.
    const int pad = AdaptedLength::width(12);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(0);
    // The side is an int, and a braced initialiser refuses a narrowing double, so it comes from
    // AdaptedLength; radius and icon size are doubles and can hold fractions.
    row->addWidget(new ClockBadge({.side = AdaptedLength::width(34), .radius = screen.scaledRadius(10),
                                   .iconSize = screen.scaledWidth(18)},
                                  this),
                   0, Qt::AlignVCenter);
    row->addSpacing(AdaptedLength::width(12));
    row->addLayout(lines, 1);
    addCloseBox(*row, AdaptedLength::width(8),
                {.side = AdaptedLength::width(28), .radius = screen.scaledRadius(8), .iconSize = screen.scaledWidth(16)},
                std::move(onClose));
    // Runs last because both methods write to the two labels.
    retranslate();
    applyTheme();
}

void MarketCloseCard::retranslate()
{
    // The translated title is looked up on each call, while the notice is the caller's text and
    // stays the same in every language.
    const MarketCloseAlertLines text(notice(), keyText(QStringLiteral("MarketClose")));
    title_->setText(text.cardTitle());
    notice_->setText(text.cardNotice());
}

void MarketCloseCard::applyTheme()
{
    const QRgb onSurface = ColorSchemeExtension::onSurfaceColor(this).rgba();
    TextStyle title = TextSchemeExtension::labelMediumTextStyle(this);
    title.fontWeight = 700;
    title_->setTextFont(title.toFont(), title.height);
    title_->setTextColor(QColor::fromRgba(onSurface));
    // This local hides the inherited notice() for the rest of the method; it is a style, not the
    // text.
    const TextStyle notice = TextSchemeExtension::bodySmallTextStyle(this);
    notice_->setTextFont(notice.toFont(), notice.height);
    // The notice shares the title's colour at 0.68 opacity, which keeps it secondary in either
    // theme.
    notice_->setTextColor(QColor::fromRgba(withOpacity(onSurface, kNoticeOpacity)));
}

void MarketCloseCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Read at paint time, unlike the paddings and icon sizes, which are fixed when the card is
    // built.
    const double radius = ScreenAdapter::instance().scaledRadius(18);
    QPainterPath card;
    // The half-pixel inset keeps the one-pixel outline wholly inside the widget: at a width of 200
    // the path ends at 199.5 and the stroke at 200.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(card, ColorSchemeExtension::surfaceColor(this));
    // fillPath() ignores the pen, so the outline is stroked separately, over the fill.
    painter.setPen(QPen(ColorSchemeExtension::outlineVariantColor(this), 1));
    painter.drawPath(card);
}

} // namespace tavrin
