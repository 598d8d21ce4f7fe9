/*
 * Builds a line edit from the settings and hands it to the labelled field as its control. The edit
 * is made before the base class is constructed, so it starts under the caller's parent and moves
 * into the field there. The constructor body then adds the optional end button and the change
 * callback.
 */
#include "app/quant/presentation/workbench/quant_workbench_input.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>

namespace tavrin {

namespace {

constexpr int suffixWidth = 32;
constexpr int suffixHeight = 30;

QLineEdit *makeEdit(const QuantWorkbenchInput::Settings &settings, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(settings.key);
    edit->setFont(quantWorkbenchFont());
    if (!settings.hint.isEmpty())
        edit->setPlaceholderText(fullDesktopText(settings.hint));
    edit->setFixedHeight(quantControlHeight(parent));
    edit->setEnabled(settings.enabled);
    // These hints steer an on-screen keyboard and validate nothing: "abc" can still be typed or
    // pasted into a number field, so onChanged has to cope with arbitrary text.
    switch (settings.keyboardType) {
    case QuantInputType::text:
        break;
    case QuantInputType::number:
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        break;
    case QuantInputType::unsignedDecimal:
        edit->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhPreferNumbers);
        break;
    }
    return edit;
}

} // namespace

QuantWorkbenchInput::QuantWorkbenchInput(Settings settings, QWidget *parent)
    : QuantWorkbenchField(settings.label, makeEdit(settings, parent), parent), suffix_(settings.suffix)
{
    QLineEdit *line = edit();
    if (suffix_) {
        // The button lives inside the field's border, at its end; the text
        // stops before it.
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 1, 0);
        row->addStretch();
        suffix_->setParent(line);
        suffix_->setFixedSize(suffixWidth, suffixHeight);
        row->addWidget(suffix_, 0, Qt::AlignVCenter);
        line->setTextMargins(0, 0, suffixWidth, 0);
    }
    // textChanged also fires when code calls setText, so a host that writes a new text into the
    // edit gets its own callback.
    if (settings.onChanged)
        connect(line, &QLineEdit::textChanged, this,
                [action = std::move(settings.onChanged)](const QString &text) { action(text); });
}

} // namespace tavrin
