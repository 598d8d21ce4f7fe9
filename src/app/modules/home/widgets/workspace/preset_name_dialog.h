#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;

namespace tavrin {

// Asks for the name of a layout preset. Opened without a nested event
// loop: the answer, trimmed, comes through the callback when the user
// confirms; cancelling or closing answers nothing.
class PresetNameDialog : public QDialog {
    Q_OBJECT

public:
    PresetNameDialog(std::function<void(const QString &name)> onSave, QWidget *parent = nullptr);

    QLineEdit *field() const { return field_; }
    void confirm();

private:
    QLineEdit *field_;
    std::function<void(const QString &name)> onSave_;
};

} // namespace tavrin
