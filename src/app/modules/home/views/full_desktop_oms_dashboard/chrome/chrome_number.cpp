/*
 * Wraps an animated number whose style is fixed when it is created, and swaps in a new one
 * whenever colour or weight changes. The wrapper holds the settings, so rebuild can pass them on
 * to each replacement, while plain value changes go straight to the current number. The
 * constructor must create the layout before its first rebuild, which inserts into it.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_number.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "app/widgets/layout/replace_widget_later.h"

#include <QEvent>
#include <QHBoxLayout>

namespace tavrin {

TextStyle chromeNumberStyle(double pixelSize, int weight, QColor color)
{
    const QFont font = chromeFont(pixelSize, QFont::Weight(weight));
    TextStyle style;
    style.fontFamily = font.family();
    style.fontWeight = weight;
    // Read back from the font so that chromeFont's rounding applies: 10.5 gives 11.
    style.fontSize = font.pixelSize();
    style.color = color.rgba();
    return style;
}

ChromeNumber::ChromeNumber(double pixelSize, Qt::Alignment alignment, QWidget *parent)
    : QWidget(parent), pixelSize_(pixelSize), alignment_(alignment)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void ChromeNumber::setValue(const QString &text, std::optional<QColor> color, QVariant identity)
{
    identity_ = std::move(identity);
    if (color != color_) {
        color_ = std::move(color);
        // The outgoing number gets the new text first, because rebuild reads the replacement's
        // starting text from it.
        number_->setValue(text, identity_);
        rebuild();
        return;
    }
    // The number asks for a new layout itself when its size changes; most
    // values keep it.
    number_->setValue(text, identity_);
}

void ChromeNumber::setAnimate(bool animate)
{
    animate_ = animate;
    number_->setAnimate(animate);
}

void ChromeNumber::setWeight(int weight)
{
    weight_ = weight;
    rebuild();
}

void ChromeNumber::setGround(QList<ChromeColor> ground)
{
    ground_ = std::move(ground);
    number_->setGround(ground_);
}

QString ChromeNumber::text() const { return number_->text(); }

QSize ChromeNumber::sizeHint() const { return number_->sizeHint(); }

QSize ChromeNumber::minimumSizeHint() const { return number_->minimumSizeHint(); }

void ChromeNumber::changeEvent(QEvent *event)
{
    // number_ is null until the first rebuild. A number with a given colour wants the same colour
    // under any theme, so a style change does not replace it.
    if (event->type() == QEvent::StyleChange && number_ && wantedColor() != shownColor_)
        rebuild();
    QWidget::changeEvent(event);
}

QColor ChromeNumber::wantedColor() const { return color_.value_or(TradeDeskPalette::text(this)); }

void ChromeNumber::rebuild()
{
    shownColor_ = wantedColor();
    FinancialAnimatedNumberOptions options{
        .style = chromeNumberStyle(pixelSize_, weight_, shownColor_), .animate = animate_, .translate = false, .textAlign = alignment_};
    auto *next = new FinancialAnimatedNumber(number_ ? number_->text() : QString(), options, identity_, this);
    next->setGround(ground_);
    if (number_) {
        // The old number is handed over for replacement while number_ moves to the new one right
        // below. A pointer taken earlier from number() no longer refers to the current number.
        replaceWidgetLater(*layout(), number_, next);
    } else {
        layout()->addWidget(next);
    }
    number_ = next;
    updateGeometry();
}

} // namespace tavrin
