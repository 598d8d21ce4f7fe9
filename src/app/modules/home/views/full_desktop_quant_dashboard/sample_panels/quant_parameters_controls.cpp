/*
 * Supplies the small inputs and notes from which the parameter form is built. Edits travel outward
 * through a callback on textEdited, which only user input emits, and new values come back through
 * follow, whose setText does not emit it, so the two directions cannot form a loop. What to show
 * while a field has focus is decided by the text helpers, not by the widgets.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_parameters_controls.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_parameters_form.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tavrin {
namespace {

// The colours are read from the palette at the moment of the call, so a field keeps them until its
// style sheet is set again.
QString fieldStyle(const QWidget *context)
{
    return QStringLiteral("QLineEdit{background:%1;color:%2;border:1px solid %3;border-radius:3px;padding:0 6px;font-size:10px;}")
        .arg(FullDesktopPalette::canvas(context).name(), FullDesktopPalette::text(context).name(),
             FullDesktopPalette::line(context).name());
}

QLabel *textLine(const QString &text, const QColor &color, int pixelSize, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color:%1").arg(color.name()));
    return label;
}

} // namespace

QuantNumberField::QuantNumberField(double value, const QString &suffix, std::function<void(double)> onChange,
                                   QWidget *parent)
    : QLineEdit(parent), text_(value), onChange_(std::move(onChange))
{
    setFixedHeight(25);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setStyleSheet(fieldStyle(this));
    setText(text_.text());
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (!suffix.isEmpty()) {
        auto *unit = textLine(fullDesktopText(suffix), FullDesktopPalette::muted(this), 10, this);
        unit->setObjectName(QStringLiteral("quant-number-suffix"));
        // The unit lies on top of the line edit, so the right text margin keeps digits from
        // running under it: a unit 10 pixels wide reserves 14.
        setTextMargins(0, 0, unit->sizeHint().width() + 4, 0);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 6, 0);
        row->addStretch(1);
        row->addWidget(unit);
    }
    // Text that yields no number, as the helper judges it, stays in the field without being
    // reported. The callback is called unchecked, so it must not be empty.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &typed) {
        if (const std::optional<double> number = text_.edit(typed))
            onChange_(*number);
    });
    // Runs on Return as well as on loss of focus. The helper completes its text first, then the
    // field shows that result, and dropping the focus lets the next follow replace it.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        text_.complete();
        setText(text_.text());
        clearFocus();
    });
}

void QuantNumberField::follow(double value)
{
    text_.rebuild(value, hasFocus());
    // Setting equal text again would still move the cursor to the end and clear the undo history,
    // so a field being typed in is left alone when nothing differs.
    if (text() != text_.text())
        setText(text_.text());
}

QuantStrategyTextInput::QuantStrategyTextInput(const QString &value, std::function<void(const QString &)> onChange,
                                               QWidget *parent)
    : QLineEdit(value, parent)
{
    setFixedHeight(28);
    setStyleSheet(fieldStyle(this));
    setPlaceholderText(fullDesktopText(QStringLiteral("例如 AAPL.US")));
    // The callback is moved into the connection and lives as long as the field. It is called
    // unchecked on each edit and must not be empty.
    connect(this, &QLineEdit::textEdited, this, [onChange = std::move(onChange)](const QString &typed) { onChange(typed); });
}

void QuantStrategyTextInput::follow(const QString &value)
{
    // The focus state goes to the helper along with both texts, so it can choose between what is
    // typed and the owner's value.
    const QString shown = quantTextOnRebuild(text(), value, hasFocus());
    if (shown != text())
        setText(shown);
}

// Takes the untranslated message and looks it up itself, so callers must not translate it first.
// The caller also places the returned widget in a layout and may rename it.
QWidget *quantInlineValidation(const QString &message, QWidget *parent)
{
    auto *made = new QWidget(parent);
    made->setObjectName(QStringLiteral("quant-inline-validation"));
    auto *row = new QHBoxLayout(made);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const QColor gold = FullDesktopPalette::gold(parent);
    QLabel *icon = textLine(QStringLiteral("ⓘ"), gold, 12, made);
    // Top alignment keeps the mark beside the first line when the message wraps onto several.
    row->addWidget(icon, 0, Qt::AlignTop);
    QLabel *text = textLine(fullDesktopText(message), gold, 9, made);
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("quant-inline-validation-text"));
    row->addWidget(text, 1);
    return made;
}

QWidget *quantFieldCaption(const QString &label, QWidget *parent)
{
    QLabel *caption = textLine(fullDesktopText(label), FullDesktopPalette::muted(parent), 9, parent);
    caption->setContentsMargins(0, 4, 0, 2);
    return caption;
}

// The result is a snapshot with no way to update it; a different point needs a new widget. Null is
// passed on to the form, which supplies the text and tone for it too.
QWidget *quantOptimizationPointStatus(const OptimizationResultPoint *point, QWidget *parent)
{
    const QuantParametersForm::Status status = QuantParametersForm::status(point);
    const QColor color = quantToneColor(status.tone, parent);
    auto *made = new QWidget(parent);
    made->setObjectName(QStringLiteral("quant-point-status"));
    auto *row = new QHBoxLayout(made);
    row->setContentsMargins(0, 0, 0, 4);
    row->setSpacing(5);
    row->addWidget(textLine(QStringLiteral("●"), color, 7, made));
    auto *text = new QuantCell(fullDesktopText(status.text), QuantTextStyle::muted, made);
    text->setObjectName(QStringLiteral("quant-point-status-text"));
    text->setColor(color);
    row->addWidget(text, 1);
    return made;
}

} // namespace tavrin
