/*
 * Draws one signed number from settings_, with its text, colours and insets worked out afresh on
 * each call instead of being stored. numberText() makes the string, shownText() cuts it to the
 * room inside insets(), and paintEvent() lays it over the optional fill. sizeHint() measures with
 * the same font and insets, so measuring and painting stay in step. A new value or a change of
 * screen size therefore needs only updateGeometry() and update().
 */
#include "app/widgets/numbers/up_down_num_widget.h"

#include "app/utils/format/amount_format.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrin {

namespace {

constexpr double kDefaultRadius = 8;
constexpr double kDefaultInset = 4;

} // namespace

UpDownNumWidget::UpDownNumWidget(Settings settings, QWidget *parent)
    : UpDownNumWidget(std::move(settings), ScreenAdapter::instance(), parent)
{
}

UpDownNumWidget::UpDownNumWidget(Settings settings, const ScreenAdapter &screen, QWidget *parent)
    : QWidget(parent), settings_(std::move(settings)), screen_(screen)
{
    // The height stays at sizeHint(), while a layout may squeeze the width down to
    // minimumSizeHint(), where the ellipsis takes over.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    sizeSubscription_ = screen_.size().subscribe([this](const QSizeF &) {
        updateGeometry();
        update();
    });
}

void UpDownNumWidget::setValue(const Decimal &value)
{
    if (value == settings_.value)
        return;
    settings_.value = value;
    updateGeometry();
    update();
}

// Only the plus is added here, since a negative number brings its own minus. With two fraction
// digits and the suffix "%", 1.5 gives "+1.50%" and -1.5 gives "-1.50%". A negative digit count is
// taken as 0.
QString UpDownNumWidget::numberText(const Settings &settings)
{
    const QString number = settings.asAmount ? formatAmount(settings.value)
                                             : decimalFixedText(settings.value, std::max(0, settings.fractionDigits));
    const QString sign = settings.value.sign() > 0 ? QStringLiteral("+") : QString();
    return sign + number + settings.suffix;
}

QColor UpDownNumWidget::textColor() const
{
    if (settings_.filled)
        return Qt::white;
    switch (settings_.value.sign()) {
    case 1:
        return QColor::fromRgba(riseColor);
    case -1:
        return QColor::fromRgba(fallColor);
    default:
        return ColorSchemeExtension::onSurfaceVariantColor(this);
    }
}

std::optional<QColor> UpDownNumWidget::backgroundColor() const
{
    if (!settings_.filled || settings_.value.isZero())
        return std::nullopt;
    return QColor::fromRgba(settings_.value.sign() > 0 ? riseColor : fallColor);
}

// An unfilled number has no insets, even when the settings give some. Given insets are used as
// they are; only the default is scaled, then rounded to whole pixels, so a scaled 5.6 becomes 6 on
// each side.
QMargins UpDownNumWidget::insets() const
{
    if (!settings_.filled)
        return {};
    if (settings_.insets)
        return *settings_.insets;
    const int inset = int(std::lround(screen_.scaledWidth(kDefaultInset)));
    return QMargins(inset, inset, inset, inset);
}

double UpDownNumWidget::borderRadius() const { return settings_.borderRadius.value_or(kDefaultRadius); }

QString UpDownNumWidget::shownText() const
{
    const int room = rect().marginsRemoved(insets()).width();
    return QFontMetrics(textFont()).elidedText(text(), Qt::ElideRight, room);
}

QFont UpDownNumWidget::textFont() const { return settings_.style.toFont(); }

QSize UpDownNumWidget::sizeHint() const
{
    const QFontMetrics metrics(textFont());
    const QMargins padding = insets();
    // The extra pixel keeps shownText() from cutting text that just fits: an advance of 50 with
    // insets of 4 asks for 59, which leaves a room of 51.
    return QSize(metrics.horizontalAdvance(text()) + padding.left() + padding.right() + 1,
                 metrics.height() + padding.top() + padding.bottom());
}

// The text's width is left out so that a layout can narrow the widget to its insets; the height is
// kept whole.
QSize UpDownNumWidget::minimumSizeHint() const
{
    const QMargins padding = insets();
    return QSize(padding.left() + padding.right(), sizeHint().height());
}

void UpDownNumWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill has to come before the text, which would otherwise be covered.
    if (const std::optional<QColor> fill = backgroundColor()) {
        QPainterPath shape;
        const double radius = borderRadius();
        shape.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(shape, *fill);
    }
    painter.setFont(textFont());
    painter.setPen(textColor());
    painter.drawText(rect().marginsRemoved(insets()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     shownText());
}

void UpDownNumWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace tavrin
