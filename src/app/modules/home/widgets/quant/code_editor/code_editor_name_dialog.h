#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tavrin {

// The one-field dialog of the older Python editor that names a document:
// the title, the field's label (none when empty), its initial text and
// hint, and the confirm action. Gives the field's text, none on cancel.
struct CodeEditorNameDialog {
    QString title;
    QString label;
    QString initialText;
    QString hint;
    QString confirm;
};

QCoro::Task<std::optional<QString>> askCodeEditorName(QWidget *context, CodeEditorNameDialog dialog);

} // namespace tavrin
