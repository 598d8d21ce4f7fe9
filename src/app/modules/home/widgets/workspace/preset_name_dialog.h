#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tavrin {

// Asks for the name of a layout preset in the desktop dialog frame, over
// the context's window and without a nested event loop.
class PresetNameDialog {
public:
    // The object names of the name field and the save button.
    static QString fieldName();
    static QString saveButtonName();

    // Completes with the name, without surrounding blanks, after a save
    // with a name that is not blank; with none after a save of a blank
    // name, cancel, close or a tap beside the dialog.
    static QCoro::Task<std::optional<QString>> ask(QWidget *context);

    PresetNameDialog() = delete;
};

} // namespace tavrin
