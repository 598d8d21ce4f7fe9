/*
 * Shows a short notice centred over the lower part of its window, sized to its text. Showing one
 * sets the label, places the host from the measured text, raises it and starts the timer that ends
 * in dismiss. The host filters its parent's events so that a resize places a shown toast again,
 * and a style change renews the label's look. Without a parent it is never placed.
 */
#include "app/widgets/toast/toast_host.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/clock/clock.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tavrin {

namespace {

constexpr int kRadius = 12;
constexpr QMargins kPadding(18, 11, 18, 11);

} // namespace

ToastHost::ToastHost(QWidget *window) : QWidget(window), label_(new QLabel(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kPadding);
    layout->addWidget(label_);
    applyTheme();
    hide();
    if (window)
        window->installEventFilter(this);
}

void ToastHost::showNotice(const QString &text, std::chrono::milliseconds duration)
{
    // The label holds the text as fullDesktopText returns it, so currentText gives that and not
    // the argument.
    label_->setText(fullDesktopText(text));
    place();
    show();
    raise();
    expiry_ = Clock::current().singleShot(duration, [this] { dismiss(); });
}

QString ToastHost::currentText() const
{
    return isHidden() ? QString() : label_->text();
}

void ToastHost::dismiss()
{
    // Hiding comes before clearing, so the toast is not seen empty.
    hide();
    label_->clear();
}

bool ToastHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        place();
    return QWidget::eventFilter(watched, event);
}

void ToastHost::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void ToastHost::applyTheme()
{
    // The inverse of the page: a toast stands out in either scheme.
    TextStyle style = TextSchemeExtension::bodyMediumTextStyle(this);
    style.color = ColorSchemeExtension::surfaceColor(this).rgba();
    applyTextStyle(*label_, style);
    // The new style may change the font and with it the wrapping, so a shown toast is measured
    // again.
    if (!isHidden())
        place();
    update();
}

void ToastHost::place()
{
    const QWidget *window = parentWidget();
    if (!window)
        return;
    // A window 400 wide leaves 400 - 48 - 36 = 316 for the text; one 1000 wide would leave 916,
    // cut to 480. A very narrow window gives 0, not a negative width.
    const int widest = std::min(maximumTextWidth, std::max(0, window->width() - 48 - kPadding.left() - kPadding.right()));
    // As wide as the text needs, up to the limit, then wrapped.
    const QRect text = label_->fontMetrics().boundingRect(QRect(0, 0, widest, 1 << 20), Qt::TextWordWrap,
                                                          label_->text());
    // One pixel over the measured width gives the label slack, but never past the limit.
    label_->setFixedWidth(std::min(widest, text.width() + 1));
    // The host takes its size from the label's fixed width here, and the position below is worked
    // out from that size.
    adjustSize();
    const int x = (window->width() - width()) / 2;
    const int y = std::max(0, window->height() - bottomMargin - height());
    move(x, y);
}

void ToastHost::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a pixel in on each side puts the one pixel outline on pixel centres, so its outer half
    // is not cut off at the widget's edge.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(shape, ColorSchemeExtension::onSurfaceColor(this));
    painter.setPen(QPen(ColorSchemeExtension::outlineVariantColor(this), 1));
    painter.drawPath(shape);
}

} // namespace tavrin
