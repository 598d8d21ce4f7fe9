/*
 * Covers the parent with a dimmed layer and a centred card holding a turning arc and an optional
 * status line. showLoading starts a repeating clock timer that advances angle_ and asks for a
 * repaint, and dismiss cancels it. An event filter on the parent keeps the overlay's geometry
 * equal to the parent's area.
 */
#include "app/widgets/shell/loading_overlay.h"

#include "app/utils/clock/clock.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QPainter>

#include <chrono>

namespace tavrin {

namespace {

constexpr int kSpinnerDiameter = 36;
constexpr int kSpinnerPen = 4;
constexpr int kCardPadding = 24;
// Twelve degrees per tick make a full turn in 30 ticks, about one second at 33 ms each.
constexpr int kStepDegrees = 12;
constexpr std::chrono::milliseconds kTick(33);

} // namespace

LoadingOverlay::LoadingOverlay(QWidget *parent) : QWidget(parent)
{
    // Being an opaque child over the page, it takes the page's clicks
    // while it is shown.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    hide();
    // A child widget gets no event of its own when its parent is resized, so the parent's events
    // are watched instead.
    if (parent)
        parent->installEventFilter(this);
}

void LoadingOverlay::showLoading(const QString &status)
{
    status_ = status;
    followParent();
    // While the overlay is visible a further call skips this block, so the arc keeps turning from
    // where it is and the focus is not taken again.
    if (!isVisible()) {
        show();
        raise();
        // Takes the keyboard from the page below, which covering it would not do.
        setFocus();
        spin_ = Clock::current().repeating(kTick, [this] {
            angle_ = (angle_ + kStepDegrees) % 360;
            update();
        });
    }
    update();
}

void LoadingOverlay::dismiss()
{
    spin_.cancel();
    hide();
}

bool LoadingOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        followParent();
    return QWidget::eventFilter(watched, event);
}

void LoadingOverlay::followParent()
{
    if (QWidget *parent = parentWidget())
        setGeometry(parent->rect());
}

void LoadingOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor scrim = ColorSchemeExtension::shadowColor(this);
    scrim.setAlphaF(0.32);
    painter.fillRect(rect(), scrim);

    const QFont font = TextSchemeExtension::bodyMediumTextStyle(this).toFont();
    const QFontMetrics metrics(font);
    // Long text is held to half the overlay's width and is elided to fit when drawn.
    const int textWidth = status_.isEmpty() ? 0 : std::min(metrics.horizontalAdvance(status_), width() / 2);
    // Without a status the card is a square of 36 + 2 * 24 = 84; a status adds its line height and
    // a gap of 12.
    const int cardWidth = std::max(kSpinnerDiameter, textWidth) + 2 * kCardPadding;
    const int cardHeight = kSpinnerDiameter + 2 * kCardPadding + (status_.isEmpty() ? 0 : metrics.height() + 12);
    const QRect card(width() / 2 - cardWidth / 2, height() / 2 - cardHeight / 2, cardWidth, cardHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorSchemeExtension::surfaceColor(this));
    painter.drawRoundedRect(card, 20, 20);

    const QRect spinner(card.center().x() - kSpinnerDiameter / 2, card.top() + kCardPadding, kSpinnerDiameter,
                        kSpinnerDiameter);
    QPen track(ColorSchemeExtension::outlineVariantColor(this), kSpinnerPen);
    painter.setPen(track);
    // The pen is centred on the outline, so insetting by half its width keeps the ring inside the
    // spinner square.
    painter.drawEllipse(spinner.adjusted(kSpinnerPen / 2, kSpinnerPen / 2, -kSpinnerPen / 2, -kSpinnerPen / 2));
    QPen arc(ColorSchemeExtension::primaryColor(this), kSpinnerPen, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(arc);
    // QPainter counts in sixteenths of a degree, counter-clockwise: the minus sign makes the
    // growing angle turn clockwise, and the arc spans 100 degrees.
    painter.drawArc(spinner.adjusted(kSpinnerPen / 2, kSpinnerPen / 2, -kSpinnerPen / 2, -kSpinnerPen / 2),
                    -angle_ * 16, 100 * 16);

    if (!status_.isEmpty()) {
        painter.setFont(font);
        painter.setPen(ColorSchemeExtension::onSurfaceColor(this));
        const QRect line(card.left() + kCardPadding, spinner.bottom() + 12, card.width() - 2 * kCardPadding,
                         metrics.height());
        painter.drawText(line, Qt::AlignCenter, metrics.elidedText(status_, Qt::ElideRight, line.width()));
    }
}

} // namespace tavrin
