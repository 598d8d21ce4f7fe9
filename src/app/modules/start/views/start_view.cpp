/*
 * Draws the boot animation from a single progress value. A repeating timer derives that value from
 * the clock and asks for a repaint; painting then computes the whole frame from it, so no drawing
 * state carries over between frames. The glow goes under the logo in the coordinates of the
 * animation box, while the wordmark and the footer are placed in widget coordinates. Fonts are
 * read from the theme on each paint, so a style change needs just a repaint.
 */
#include "app/modules/start/views/start_view.h"

#include "app/modules/start/views/blurred_disc.h"
#include "app/modules/start/views/start_sound.h"
#include "app/utils/clock/clock.h"
#include "app/widgets/theme/theme_scope.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace tavrin {

namespace {

// The animation's box and the glow inside it.
constexpr QSizeF kBoxSize(180, 126);
// Matches the top left corner of the centred logo box: (180 - 97.07) / 2 and (126 - 112) / 2. It
// has to move when either box changes size.
const QPointF kSparkPoint(41.46666666666667, 7.0);
constexpr double kFooterSize = 14;
constexpr double kDefaultDisplaySize = 36;

const QString kBrandWord = QStringLiteral("Tavrin");
// The leading space is part of the measured text and makes the gap between the two words.
const QString kTraderWord = QStringLiteral(" Trader");

} // namespace

StartView::StartView(QString companyName, const SoundPlaybackFactory &sound, QWidget *parent)
    : QWidget(parent), companyName_(std::move(companyName)), startedMs_(Clock::current().nowMs())
{
    // Promises Qt that painting covers the whole widget, which the brand fill in paintEvent does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    frames_ = Clock::current().repeating(frameInterval, [this] { tick(); });
    sound_ = std::make_unique<StartSound>(sound);
}

StartView::~StartView() = default;

// Progress comes from elapsed time, not from counting ticks: 1,400 ms gives 0.5 however many ticks
// were late, so a slow machine skips frames instead of running longer.
void StartView::tick()
{
    const double elapsed = double(Clock::current().nowMs() - startedMs_);
    progress_ = std::clamp(elapsed / double(BootAnimationFrame::duration.count()), 0.0, 1.0);
    // The repaint below still follows the cancelled timer, so the final frame at progress 1 is
    // shown.
    if (progress_ >= 1)
        frames_.cancel();
    update();
}

void StartView::showFrameAt(std::chrono::milliseconds elapsed)
{
    // Without this the next tick would overwrite the requested progress. Times before the start or
    // past the end show the first or last frame.
    frames_.cancel();
    progress_ = std::clamp(double(elapsed.count()) / double(BootAnimationFrame::duration.count()), 0.0, 1.0);
    update();
}

QString StartView::footerText() const
{
    const int year = Clock::current().now().toLocalTime().date().year();
    return QStringLiteral("\u00A9 %1 %2").arg(QString::number(year), companyName_);
}

void StartView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

QFont StartView::brandFont() const
{
    const auto theme = ThemeScope::of(this);
    const std::optional<TextStyle> &display = theme->textTheme.style(TextRole::displaySmall);
    QFont font(theme->fontFamily);
    // With no display style in the theme this gives 36 + 3 = 39 pixels; the other word gets 36 - 3
    // = 33.
    font.setPixelSize(qRound((display ? display->fontSize : kDefaultDisplaySize) + 3));
    font.setWeight(QFont::ExtraBold);
    font.setItalic(true);
    return font;
}

QFont StartView::traderFont() const
{
    const auto theme = ThemeScope::of(this);
    const std::optional<TextStyle> &display = theme->textTheme.style(TextRole::displaySmall);
    QFont font(theme->fontFamily);
    font.setPixelSize(qRound((display ? display->fontSize : kDefaultDisplaySize) - 3));
    // The weight follows the theme here, unlike the brand word's fixed one, and falls back to 400.
    font.setWeight(QFont::Weight(display ? display->fontWeight : 400));
    font.setItalic(true);
    return font;
}

void StartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), QColor::fromRgba(brandColor));

    const BootAnimationFrame frame = BootAnimationFrame::at(progress_);
    const QFontMetricsF brand(brandFont());
    const QFontMetricsF trader(traderFont());
    const double lineHeight = std::max(brand.height(), trader.height());
    const double columnHeight = kBoxSize.height() + lineHeight;
    // Centres the box and the text line as one column. In a 1000 x 700 widget with a 50 high line,
    // the column is 176 high and the box starts at (410, 262).
    const QPointF boxOrigin((width() - kBoxSize.width()) / 2, (height() - columnHeight) / 2);

    painter.save();
    painter.translate(boxOrigin);
    // Comes before the scaling below, so the glow does not grow or shrink with the logo.
    paintGlow(painter, frame);
    // The logo box centred in the animation box, scaled about its centre.
    painter.translate(kBoxSize.width() / 2, kBoxSize.height() / 2);
    painter.scale(frame.logoScale(), frame.logoScale());
    painter.translate(-BootLogoPieces::boxWidth / 2, -BootLogoPieces::boxHeight / 2);
    logo_.paint(painter, frame);
    painter.restore();

    paintWordmark(painter, frame, QRectF(0, boxOrigin.y() + kBoxSize.height(), width(), lineHeight));
    paintFooter(painter);
}

void StartView::paintGlow(QPainter &painter, const BootAnimationFrame &frame) const
{
    const auto disc = [&painter](QPointF centre, double radius, double sigma, double opacity) {
        QColor white(Qt::white);
        white.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
        // The ellipse must reach the gradient's full extent, not just the radius, or the soft edge
        // would be cut off.
        const double extent = blurredDiscExtent(radius, sigma);
        painter.setPen(Qt::NoPen);
        painter.setBrush(blurredDisc(centre, radius, sigma, white));
        painter.drawEllipse(centre, extent, extent);
    };
    const double halo = frame.halo;
    // The product is 0 at both ends of the phase, so the halo fades in and out as it widens.
    // Halfway, the radius is 69 and the opacity 0.5 * 0.5 * 0.18 = 0.045.
    if (halo > 0)
        disc(QPointF(kBoxSize.width() / 2, kBoxSize.height() / 2), 36 + 66 * halo, 18, halo * (1 - halo) * 0.18);
    const double spark = frame.spark();
    // At full spark the radius is 7 and the blur extends it to 7 + 3 * 8 = 31.
    if (spark > 0)
        disc(kSparkPoint, 4 + 3 * spark, 8, spark);
}

void StartView::paintWordmark(QPainter &painter, const BootAnimationFrame &frame, QRectF line) const
{
    const QFont brandFace = brandFont();
    const QFont traderFace = traderFont();
    const QFontMetricsF brand(brandFace);
    const QFontMetricsF trader(traderFace);
    const double brandWidth = brand.horizontalAdvance(kBrandWord);
    const double totalWidth = brandWidth + trader.horizontalAdvance(kTraderWord);
    // Both words share this baseline, taken from the larger ascent, so their different sizes still
    // line up. The offset starts at 14 below and shrinks to 0.
    const double baseline = line.top() + std::max(brand.ascent(), trader.ascent()) + frame.wordmarkOffset();
    const double left = line.left() + (line.width() - totalWidth) / 2;

    painter.save();
    painter.setOpacity(frame.wordmarkOpacity());
    painter.setFont(brandFace);
    painter.setPen(QColor(Qt::white));
    painter.drawText(QPointF(left, baseline), kBrandWord);
    painter.setFont(traderFace);
    painter.setPen(QColor::fromRgba(traderColor));
    // Starts where the brand word's advance ends, so the pair is centred as one text.
    painter.drawText(QPointF(left + brandWidth, baseline), kTraderWord);
    painter.restore();
}

void StartView::paintFooter(QPainter &painter) const
{
    QFont font(ThemeScope::of(this)->fontFamily);
    font.setPixelSize(int(kFooterSize));
    const QFontMetricsF metrics(font);
    // The desktop window has no bottom inset: the line sits on the bottom edge.
    const QRectF line(0, height() - metrics.height(), width(), metrics.height());
    painter.setFont(font);
    painter.setPen(QColor(Qt::white));
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, footerText());
}

} // namespace tavrin
