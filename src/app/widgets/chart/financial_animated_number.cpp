/*
 * Shows one line of text through a NumberRoll, which holds the value and its motion, while this
 * widget supplies font, colours, size and accessible name. A new value goes to the roll first; if
 * the roll reports a change, the label, accessible name and size are refreshed from it. The roll
 * asks for repaints through two callbacks, and paintEvent hands it a look built from the current
 * state. A selectable number is drawn by a QLabel on top instead. Font and size hint are cached
 * until changeEvent drops them.
 */
#include "app/widgets/chart/financial_animated_number.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/apply_text_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>
#include <utility>

namespace tavrin {

// roll_ is built from options_, so options_ has to stay declared before it. The text moves into
// the roll, which is the one place the value is kept.
FinancialAnimatedNumber::FinancialAnimatedNumber(QString text, FinancialAnimatedNumberOptions options,
                                                 QVariant identity, QWidget *parent)
    : QWidget(parent), options_(std::move(options)),
      roll_(std::move(text),
            {.animate = options_.animate,
             .selectable = options_.selectable,
             .translate = options_.translate,
             .duration = options_.duration,
             .fadePhase = options_.fadePhase},
            std::move(identity))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (options_.style)
        applyTextStyle(*this, *options_.style);
    // A roll's frame mostly turns its last digits only: the rest of the
    // line, and what lies beneath it, is not painted again.
    roll_.onTurn([this](const QString &before, const QString &after) {
        update(roll_.changedArea(rect(), tabular(), visualAlignment(), before, after));
    });
    roll_.onRepaint([this] { update(); });
    refreshSelectable();
    refreshAccessibility();
}

FinancialAnimatedNumber::~FinancialAnimatedNumber() = default;

void FinancialAnimatedNumber::setValue(QString text, QVariant identity)
{
    if (!roll_.setValue(std::move(text), std::move(identity)))
        return;
    refreshSelectable();
    refreshAccessibility();
    refreshGeometry();
}

void FinancialAnimatedNumber::setText(QString text) { setValue(std::move(text), roll_.identity()); }

void FinancialAnimatedNumber::setAnimate(bool animate)
{
    if (!roll_.setAnimate(animate))
        return;
    refreshSelectable();
    refreshAccessibility();
    refreshGeometry();
}

void FinancialAnimatedNumber::refreshGeometry()
{
    // Digits keep one width, so most changes leave the size as it was: a
    // layout asked again for nothing would lay out every ancestor anew.
    const QSize hint = measuredHint();
    if (hint == hint_)
        return;
    hint_ = hint;
    updateGeometry();
}

void FinancialAnimatedNumber::refreshSelectable()
{
    if (!roll_.selectable()) {
        if (selectableLabel_)
            selectableLabel_->hide();
        return;
    }
    // The label and its layout are made on first need and then kept: when the roll is no longer
    // selectable the label is hidden, not deleted, and it is used again later, as a widget can
    // have one layout.
    if (!selectableLabel_) {
        selectableLabel_ = new QLabel(this);
        selectableLabel_->setTextFormat(Qt::PlainText);
        selectableLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        selectableLabel_->setContextMenuPolicy(Qt::DefaultContextMenu);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(selectableLabel_);
    }
    if (options_.style)
        applyTextStyle(*selectableLabel_, *options_.style);
    else
        selectableLabel_->setFont(font());
    selectableLabel_->setAlignment(options_.textAlign | Qt::AlignVCenter);
    // A selectable number is data: shown as given, untranslated.
    selectableLabel_->setText(roll_.text());
    selectableLabel_->show();
}

void FinancialAnimatedNumber::refreshAccessibility()
{
    // Only the text at rest is announced, never the counting digits.
    setAccessibleName(roll_.translated(roll_.text()));
}

const QFont &FinancialAnimatedNumber::textFont() const
{
    // Asked at every paint: made once, again only after a font change.
    if (!textFont_)
        textFont_ = options_.style ? options_.style->toFont() : font();
    return *textFont_;
}

const TabularText &FinancialAnimatedNumber::tabular() const
{
    // Kept while the font stays: what it has shaped is drawn again as is.
    const QFont &wanted = textFont();
    if (!tabular_ || tabular_->font() != wanted)
        tabular_.emplace(wanted);
    return *tabular_;
}

qsizetype FinancialAnimatedNumber::shapedPieces() const { return tabular_ ? tabular_->shapedPieces() : 0; }

QSize FinancialAnimatedNumber::sizeHint() const
{
    // A default QSize is invalid (-1 by -1) and stands for not measured yet.
    if (!hint_.isValid())
        hint_ = measuredHint();
    return hint_;
}

// Measures the text at rest, not the digits of a running roll, so the widget takes its final size
// at once.
QSize FinancialAnimatedNumber::measuredHint() const
{
    const TabularText &line = tabular();
    return QSize(int(std::ceil(line.width(roll_.translated(roll_.text())))),
                 int(std::ceil(QFontMetricsF(line.font()).height())));
}

// A minimum width of 0 lets a narrow layout squeeze the number; options_.overflow is then handed
// to the roll for the text that does not fit.
QSize FinancialAnimatedNumber::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void FinancialAnimatedNumber::setInk(std::optional<QColor> ink)
{
    if (ink == ink_)
        return;
    ink_ = std::move(ink);
    update();
}

void FinancialAnimatedNumber::setGround(QList<GroundColor> ground)
{
    if (ground_.set(*this, std::move(ground)))
        update();
}

QColor FinancialAnimatedNumber::inkNow() const
{
    return ink_                                      ? *ink_
           : options_.style && options_.style->color ? QColor::fromRgba(*options_.style->color)
                                                     : FullDesktopPalette::text(this);
}

Qt::Alignment FinancialAnimatedNumber::visualAlignment() const
{
    // Turns a leading alignment into left or right for the layout direction. The repaint area and
    // the painting both use it; if they differed, a turned digit could lie outside the area
    // repainted.
    return QStyle::visualAlignment(layoutDirection(), options_.textAlign);
}

NumberRollLook FinancialAnimatedNumber::look() const
{
    return {.line = tabular(),
            .alignment = visualAlignment(),
            .overflow = options_.overflow,
            .ink = inkNow(),
            .pixelRatio = devicePixelRatioF()};
}

void FinancialAnimatedNumber::paintEvent(QPaintEvent *event)
{
    // An opaque widget must fill its own pixels, as Qt does not clear them first. So a selectable
    // number still paints its ground when the attribute is set, and leaves the drawing to its
    // label when it is not.
    const bool grounded = testAttribute(Qt::WA_OpaquePaintEvent);
    if (roll_.selectable() && !grounded)
        return;
    QPainter painter(this);
    ground_.paint(painter, *this);
    // A selectable number's label draws its text over the ground.
    if (roll_.selectable())
        return;
    roll_.paint(painter, rect(), look(), QRectF(event->rect()));
}

void FinancialAnimatedNumber::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange && !ground_.isEmpty()) {
        ground_.declare(*this);
        update();
    }
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange) {
        // The font goes first: the hint is measured with it, and tabular() sees a new font differ
        // and shapes the text anew. A translation may have another length, so a language change
        // needs the same steps.
        textFont_.reset();
        refreshAccessibility();
        hint_ = QSize();
        updateGeometry();
        roll_.retranslate();
    }
}

void FinancialAnimatedNumber::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    roll_.setWatched(isVisible());
}

void FinancialAnimatedNumber::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising the window also sends a hide event, but isVisible() stays true then, so the roll
    // stays watched.
    roll_.setWatched(isVisible());
}

} // namespace tavrin
