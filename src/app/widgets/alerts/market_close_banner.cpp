/*
 * Arranges the clock tile, the text column and an optional close box in one row over a gradient
 * ground. Whether the headline is the notice is settled at construction and decides both its line
 * limit and its style. retranslate() fills the labels and applyTheme() styles them, while
 * paintEvent() draws the ground through a cached picture keyed by its colours.
 */
#include "app/widgets/alerts/market_close_banner.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/clock_badge.h"
#include "app/widgets/alerts/glow_dot.h"
#include "app/widgets/alerts/market_close_alert_lines.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr QMargins kPadding(16, 14, 14, 14);
constexpr double kLetterSpacing = 0.2;
constexpr double kStatusOpacity = 0.62;
// A long notice wraps; beyond this many lines it is cut.
constexpr int kNoticeLines = 4;

// `top` laid over `bottom` (source over).
QColor over(QRgb top, QRgb bottom)
{
    // Worked example: a top channel of 200 at alpha 51 (0.2) over an opaque 100 gives a = 1 and
    // 200 * 0.2 + 100 * 0.8 = 120.
    const double ta = qAlpha(top) / 255.0;
    const double ba = qAlpha(bottom) / 255.0;
    const double a = ta + ba * (1 - ta);
    // Two fully transparent colours would otherwise divide by zero below.
    if (a <= 0)
        return QColor(Qt::transparent);
    // QColor holds channels not multiplied by alpha, so the weighted sum is divided by the
    // combined alpha.
    const auto channel = [&](int t, int b) { return qRound((t * ta + b * ba * (1 - ta)) / a); };
    return QColor(channel(qRed(top), qRed(bottom)), channel(qGreen(top), qGreen(bottom)),
                  channel(qBlue(top), qBlue(bottom)), qRound(a * 255));
}

} // namespace

// The parameter has been moved into the base by the time the members initialise, so the notice is
// read back through this->notice(). headlineIsNotice_ must be declared before headline_, whose
// line limit depends on it.
MarketCloseBanner::MarketCloseBanner(QString notice, std::function<void()> onClose, QWidget *parent)
    : MarketCloseLayout(std::move(notice), parent),
      headlineIsNotice_(MarketCloseAlertLines(this->notice(), QString()).bannerHeadlineIsNotice()),
      headline_(new ElidedTextLabel(headlineIsNotice_ ? kNoticeLines : 1, this)),
      status_(new ElidedTextLabel(1, this))
{
    auto *statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(0);
    // The glow stands out of the dot's box; the gap after it counts from
    // the dot itself.
    statusRow->addWidget(new GlowDot(this), 0, Qt::AlignVCenter);
    // The box already reaches 3 past the dot, so 7 more make a gap of 10.
    statusRow->addSpacing(10 - GlowDot::glow);
    statusRow->addWidget(status_, 1, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(headline_);
    column->addLayout(statusRow);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding);
    row->setSpacing(0);
    row->addWidget(new ClockBadge({.side = 44, .radius = 14, .iconSize = 20}, this), 0, Qt::AlignVCenter);
    row->addSpacing(14);
    row->addLayout(column, 1);
    addCloseBox(*row, 12, {.side = 34, .radius = 12, .iconSize = 18}, std::move(onClose));
    // Both need the labels, so they come after the members are set; called here, they resolve to
    // this class's own versions.
    retranslate();
    applyTheme();
}

void MarketCloseBanner::retranslate()
{
    // When the notice is the headline, a change of language alters only the status line.
    const MarketCloseAlertLines text(notice(), keyText(QStringLiteral("MarketClose")));
    headline_->setText(text.bannerHeadline());
    status_->setText(text.bannerStatus());
}

void MarketCloseBanner::applyTheme()
{
    const QRgb onSurface = ColorSchemeExtension::onSurfaceColor(this).rgba();
    TextStyle headline;
    // A notice may wrap, so it gets a body style with its own line height; the one-line title gets
    // a heavier weight and letter spacing.
    if (headlineIsNotice_) {
        headline = TextSchemeExtension::bodyMediumTextStyle(this);
        headline.fontWeight = 600;
        headline.height = 1.35;
    } else {
        headline = TextSchemeExtension::titleSmallTextStyle(this);
        headline.fontWeight = 800;
        headline.letterSpacing = kLetterSpacing;
    }
    // A QFont carries no line height, so it is passed beside the font.
    headline_->setTextFont(headline.toFont(), headline.height);
    headline_->setTextColor(QColor::fromRgba(onSurface));
    TextStyle status = TextSchemeExtension::labelMediumTextStyle(this);
    status.fontWeight = 700;
    status.letterSpacing = kLetterSpacing;
    status_->setTextFont(status.toFont(), status.height);
    status_->setTextColor(QColor::fromRgba(withOpacity(onSurface, kStatusOpacity)));
}

void MarketCloseBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRgb primary = ColorSchemeExtension::primaryColor(this).rgba();
    const QRgb closed = ColorSchemeExtension::marketCloseBgColor(this).rgba();
    const QRgb surface = ColorSchemeExtension::surfaceColor(this).rgba();
    const QRgb outline = ColorSchemeExtension::outlineVariantColor(this).rgba();
    // The four colours are all that varies in the drawing besides size and pixel ratio; the
    // opacities are constants and need no place in the key.
    ground_.paint(painter, size(), devicePixelRatioF(), qHashMulti(0, primary, closed, surface, outline),
                  [&](QPainter &ground) {
                      // A one-pixel pen straddles its path. Inset by half a pixel, a box 300 wide
                      // runs from 0.5 to 299.5 and its outline covers 0 to 300 without being cut
                      // at the edge.
                      const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
                      QLinearGradient wash(box.topLeft(), box.bottomRight());
                      wash.setColorAt(0, QColor::fromRgba(withOpacity(primary, 0.12)));
                      // A gradient stop takes a single colour, so the primary tint and the
                      // market-closed colour are blended into one first.
                      wash.setColorAt(0.5, over(withOpacity(primary, 0.08), withOpacity(closed, 0.96)));
                      wash.setColorAt(1, QColor::fromRgba(withOpacity(surface, 0.92)));
                      QPainterPath banner;
                      banner.addRoundedRect(box, radius, radius);
                      ground.fillPath(banner, wash);
                      // The outline goes on after the fill, which would otherwise cover its inner
                      // half.
                      ground.setPen(QPen(QColor::fromRgba(outline), 1));
                      ground.drawPath(banner);
                  });
}

} // namespace tavrin
