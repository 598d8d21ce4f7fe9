/*
 * Edits an exact decimal within bounds, on top of Qt's abstract spin box. The held value and the
 * text are separate: typing changes only the text, and the value follows when editing finishes or
 * a step is made. Both of those paths truncate to the allowed decimals, apply the bounds and end
 * in take(), which emits submitted only for a real change. configure() sets the rules and the
 * value from outside without emitting it.
 */
#include "app/modules/market/widgets/trade_form/trade_form_number_field.h"

#include "app/utils/format/decimal_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace tavrin {

namespace {

// Digits with at most one point, nothing else: what may stand in the field
// while it is typed (a minus only where the minimum lets values go below 0).
bool typable(const QString &text, bool negativeAllowed)
{
    // Also matches an empty text and a lone point, since both occur on the way to a number. The
    // expressions are static so that they are built once, not at each keystroke.
    static const QRegularExpression plain(QStringLiteral("^\\d*(\\.\\d*)?$"));
    static const QRegularExpression signedPlain(QStringLiteral("^-?\\d*(\\.\\d*)?$"));
    return (negativeAllowed ? signedPlain : plain).match(text).hasMatch();
}

int fractionDigits(const QString &text)
{
    // "1.25" gives 2, while "1." and "1" give 0.
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

} // namespace

TradeFormNumberField::TradeFormNumberField(QWidget *parent) : QAbstractSpinBox(parent)
{
    setKeyboardTracking(false);
    setFixedHeight(fieldHeight);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // The arrows are painted below, in the scheme's colours, on buttons
    // that draw nothing of their own; the text keeps the field's height.
    setStyleSheet(QStringLiteral("QAbstractSpinBox { padding-top: 0px; padding-bottom: 0px; }"
                                 "QAbstractSpinBox::up-button, QAbstractSpinBox::down-button"
                                 " { border: none; background: transparent; }"
                                 "QAbstractSpinBox::up-arrow, QAbstractSpinBox::down-arrow { image: none; width: 0; height: 0; }"));
    show(value_);
    // Qt emits this on Enter and again when focus leaves; the second submission finds the value
    // unchanged and stays silent.
    connect(this, &QAbstractSpinBox::editingFinished, this, &TradeFormNumberField::submitText);
    connect(lineEdit(), &QLineEdit::textChanged, this, &TradeFormNumberField::textChanged);
}

void TradeFormNumberField::configure(const Decimal &minimum, const std::optional<Decimal> &maximum,
                                     const Decimal &step, int decimals, const Decimal &value)
{
    std::optional<Decimal> top;
    // The maximum never lies below the minimum: with a minimum of 1.20 and a maximum of 1.10 the
    // top becomes 1.20, which leaves one allowed value.
    if (maximum)
        top = std::max(*maximum, minimum);
    // Equal when both tops are absent or both are present with the same value.
    const bool sameTop = maximum_.has_value() == top.has_value() && (!top || *maximum_ == *top);
    if (configured_ && decimals_ == decimals && minimum_ == minimum && sameTop && step_ == step && value_ == value)
        return;
    configured_ = true;
    decimals_ = std::max(decimals, 0);
    minimum_ = minimum;
    maximum_ = top;
    step_ = step;
    // A field being typed in keeps its text until it is submitted.
    if (!hasFocus() || !lineEdit()->isModified()) {
        // Assigned directly rather than through take(), so a value from outside is not reported as
        // the user's. The new bounds above apply even when a typed text is kept, and take effect
        // when it is submitted.
        value_ = bounded(decimalTruncated(value, decimals_));
        show(value_);
    }
}

void TradeFormNumberField::configure(const TradeFormFieldBounds &bounds, const Price &step, int decimals,
                                     const Price &value)
{
    std::optional<Decimal> maximum;
    if (bounds.maximum)
        maximum = bounds.maximum->decimal();
    configure(bounds.minimum.decimal(), maximum, step.decimal(), decimals, value.decimal());
}

QString TradeFormNumberField::cleanText() const
{
    return text().trimmed();
}

Decimal TradeFormNumberField::bounded(const Decimal &value) const
{
    // The order of the two clamps does not matter, because configure() keeps the maximum at or
    // above the minimum.
    Decimal kept = std::max(value, minimum_);
    if (maximum_)
        kept = std::min(kept, *maximum_);
    return kept;
}

void TradeFormNumberField::show(const Decimal &value)
{
    lineEdit()->setText(decimalFixedText(value, decimals_));
    // Marks the text as not typed, which lets the next configure() replace it even while the field
    // has focus.
    lineEdit()->setModified(false);
}

void TradeFormNumberField::take(const Decimal &value)
{
    const bool changed = value != value_;
    // Stored before the signal, so a listener that calls configure() in response meets the new
    // value. The text is rewritten even without a change, which restores the fixed number of
    // decimals.
    value_ = value;
    show(value_);
    if (changed)
        emit submitted(value_);
}

void TradeFormNumberField::submitText()
{
    const std::optional<Decimal> typed = Decimal::tryParse(cleanText());
    // A text that is no number goes back to the value the field holds.
    take(typed ? bounded(decimalTruncated(*typed, decimals_)) : value_);
}

void TradeFormNumberField::stepBy(int steps)
{
    // Steps from the text on show, so a number typed but not yet submitted counts. With 1.20
    // typed, a step of 0.01 and steps of -1, the result is 1.19, limited by the bounds.
    const Decimal from = Decimal::tryParse(cleanText()).value_or(value_);
    take(bounded(decimalTruncated(from + step_ * Decimal::fromInt64(steps), decimals_)));
    // The next digit typed replaces the whole number.
    selectAll();
}

QAbstractSpinBox::StepEnabled TradeFormNumberField::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    StepEnabled enabled = StepNone;
    // Compares the held value, not the text. Without a maximum, stepping up stays enabled; when
    // both bounds are equal, neither direction is.
    if (value_ > minimum_)
        enabled |= StepDownEnabled;
    if (!maximum_ || value_ < *maximum_)
        enabled |= StepUpEnabled;
    return enabled;
}

QValidator::State TradeFormNumberField::validate(QString &input, int &) const
{
    const QString text = input.trimmed();
    // Invalid refuses the keystroke: with two decimals, a third digit after the point cannot be
    // typed.
    if (!typable(text, minimum_.sign() < 0) || fractionDigits(text) > decimals_)
        return QValidator::Invalid;
    const std::optional<Decimal> typed = Decimal::tryParse(text);
    if (!typed)
        return QValidator::Intermediate;
    // Out of range is only intermediate, because a number passes through smaller ones: with a
    // minimum of 10, typing 15 starts with 1.
    if (*typed < minimum_ || (maximum_ && *typed > *maximum_))
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

void TradeFormNumberField::fixup(QString &input) const
{
    // Applies the same rule as submitText() but corrects only the text; the held value and the
    // signal are left to submitText().
    const std::optional<Decimal> typed = Decimal::tryParse(input.trimmed());
    input = decimalFixedText(typed ? bounded(decimalTruncated(*typed, decimals_)) : value_, decimals_);
}

void TradeFormNumberField::mousePressEvent(QMouseEvent *event)
{
    // Emitted before the base class handles the press, so directly connected listeners run before
    // an arrow changes the value.
    emit pressed();
    QAbstractSpinBox::mousePressEvent(event);
}

void TradeFormNumberField::paintEvent(QPaintEvent *event)
{
    QAbstractSpinBox::paintEvent(event);
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    QPainter painter(this);
    QColor arrow = ColorSchemeExtension::onSurfaceVariantColor(this);
    if (!isEnabled())
        arrow.setAlphaF(0.38);
    // The style supplies the rectangles of its own buttons, so the painted arrows sit where clicks
    // are taken. They are drawn after the base class so that they lie on top.
    const QRect up = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    const QRect down = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, this);
    paintBoxIcon(painter, QRectF(up), Icon::tradeFormChevronUp, arrow);
    paintBoxIcon(painter, QRectF(down), Icon::tradeFormChevronDown, arrow);
}

} // namespace tavrin
