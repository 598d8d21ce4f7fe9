/*
 * Relays typed text through state_, which decides what is reported, and writes a model value into
 * the line edit only when state_ returns a replacement.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_field.h"

namespace tavrin {

CompositionField::CompositionField(const QString &label, const QString &value, const QString &key,
                                   std::function<void(const QString &)> onChanged, QWidget *parent)
    : QuantWorkbenchInput(Settings{label, QString(), QStringLiteral("composition-field-") + key, true, {}}, parent),
      state_(value)
{
    // Set before the connection below, so the initial value is not reported as a change.
    edit()->setText(value);
    connect(edit(), &QLineEdit::textChanged, this, [this, action = std::move(onChanged)](const QString &text) {
        if (replacing_)
            return;
        if (const auto report = state_.textChanged(text); report && action)
            action(*report);
    });
}

void CompositionField::setValue(const QString &value)
{
    const auto replacement = state_.valueChanged(value, edit()->text(), edit()->cursorPosition());
    if (!replacement)
        return;
    // setText emits textChanged synchronously; the flag makes the handler return before state_ or
    // the action sees this text.
    replacing_ = true;
    edit()->setText(replacement->text);
    edit()->setCursorPosition(replacement->caret);
    replacing_ = false;
}

} // namespace tavrin
