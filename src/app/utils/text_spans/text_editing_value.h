#pragma once

#include <QString>

namespace tavrin {

// The content of a text field: its text and its selection (base and
// extent; -1 for no valid selection, equal values for a caret).
struct TextEditingValue {
    QString text;
    qsizetype selectionBase = -1;
    qsizetype selectionExtent = -1;

    friend bool operator==(const TextEditingValue &, const TextEditingValue &) = default;
};

// The field's value after inserting a text at the caret, or in place of
// the selected range (whichever way it was selected); without a valid
// selection the inserted text becomes the whole content. The result has a
// caret just after the inserted text.
TextEditingValue insertTextTool(const QString &inserted, const TextEditingValue &current);

} // namespace tavrin
