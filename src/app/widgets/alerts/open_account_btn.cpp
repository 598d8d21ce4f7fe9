/*
 * Paints a raised pill button by hand and lets a child spinner stand in for its label while busy.
 * A click goes through clicked() to the stored action, if there is one, and setBusy() changes only
 * the look. Size hints, spinner placement and painting all set aside the same strip of
 * kShadowOffset below the pill, so they have to change together.
 */
#include "app/widgets/alerts/open_account_btn.h"

#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

constexpr int kButtonPaddingX = 20;
constexpr double kLabelSize = 13;
constexpr int kSpinnerStroke = 2;
// The raised look: a soft shadow under the pill.
constexpr int kShadowOffset = 2;
constexpr double kShadowOpacity = 0.18;
// The pill's rim in the logo colour: where the pill's colour is close to
// the surface under it (the dark scheme) the rim still draws its shape.
constexpr double kRimOpacity = 0.45;
// The logo colour laid over the pill under the pointer and pressed.
constexpr double kHoverInk = 0.08;
constexpr double kPressedInk = 0.16;

} // namespace

OpenAccountBtn::OpenAccountBtn(std::function<void()> action, QString label, std::optional<bool> busy,
                               QWidget *parent)
    : QAbstractButton(parent), action_(std::move(action)),
      spinner_(new ProgressRing(ProgressRing::Look{.diameter = spinnerSize,
                                                   .stroke = kSpinnerStroke,
                                                   .color = &ColorSchemeExtension::logoColor},
                                this))
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The pill itself never lower than the minimum, its shadow under it.
    setMinimumHeight(minimumHeight + kShadowOffset);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_)
            action_();
    });
    // Presses reach the button through the spinner.
    spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    spinner_->hide();
    // Needs the spinner in place; no value counts as not busy.
    setBusy(busy.value_or(false));
}

void OpenAccountBtn::setBusy(bool busy)
{
    busy_ = busy;
    spinner_->setVisible(busy);
    placeSpinner();
    update();
}

QFont OpenAccountBtn::labelFont() const
{
    TextStyle style = TextSchemeExtension::labelLargeTextStyle(this);
    style.fontSize = kLabelSize;
    style.fontWeight = 600;
    return style.toFont();
}

// The height is the pill plus its shadow strip: a font 16 high gives max(42, 32) + 2 = 44. The
// spare pixel of width leaves the label box slightly wider than the text.
QSize OpenAccountBtn::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    return QSize(kButtonPaddingX * 2 + metrics.horizontalAdvance(text()) + 1,
                 std::max(minimumHeight, metrics.height() + 16) + kShadowOffset);
}

// The width may shrink to 42, well below most labels, because paintEvent() elides the text; the
// height does not give way.
QSize OpenAccountBtn::minimumSizeHint() const
{
    return QSize(minimumHeight, sizeHint().height());
}

// Centres on the pill, not on the whole widget: at 200 by 44 the pill is 42 high and the spinner
// lands at (91, 12).
void OpenAccountBtn::placeSpinner()
{
    const int pill = height() - kShadowOffset;
    spinner_->move((width() - spinnerSize) / 2, (pill - spinnerSize) / 2);
}

void OpenAccountBtn::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    placeSpinner();
}

void OpenAccountBtn::changeEvent(QEvent *event)
{
    // The label font comes from the theme, so a new style can change the size hint as well as the
    // colours.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        updateGeometry();
        update();
    }
    QAbstractButton::changeEvent(event);
}

void OpenAccountBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps a rim one pixel wide on whole pixels and inside the widget. At a
    // height of 44 the shape is 41 high with radius 20.5, and its shadow ends at 43.5.
    const QRectF pill(0.5, 0.5, width() - 1.0, height() - kShadowOffset - 1.0);
    const double radius = pill.height() / 2;
    QPainterPath shape;
    shape.addRoundedRect(pill, radius, radius);

    const QColor shadow = QColor::fromRgba(withOpacity(ColorSchemeExtension::shadowColor(this).rgba(), kShadowOpacity));
    painter.fillPath(shape.translated(0, kShadowOffset), shadow);
    painter.fillPath(shape, ColorSchemeExtension::onLogoColor(this));
    const QRgb logo = ColorSchemeExtension::logoColor(this).rgba();
    // Pressed is tested first: a pressed button is usually under the pointer too and would
    // otherwise show the weaker hover tint.
    if (isDown())
        painter.fillPath(shape, QColor::fromRgba(withOpacity(logo, kPressedInk)));
    else if (underMouse())
        painter.fillPath(shape, QColor::fromRgba(withOpacity(logo, kHoverInk)));
    painter.setPen(QPen(QColor::fromRgba(withOpacity(logo, hasFocus() ? 1.0 : kRimOpacity)), hasFocus() ? 1.5 : 1));
    painter.drawPath(shape);
    if (busy_)
        return;
    painter.setFont(labelFont());
    painter.setPen(QColor::fromRgba(logo));
    // Aligned outwards, the pill regains the widget's full width, so a button 200 wide leaves 160
    // for the label.
    const QRect box = pill.toAlignedRect().adjusted(kButtonPaddingX, 0, -kButtonPaddingX, 0);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                     QFontMetrics(labelFont()).elidedText(text(), Qt::ElideRight, box.width()));
}

} // namespace tavrin
