#pragma once

#include <QCoroTask>
#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrin {

// The debug console's password entry: the title "请输入密码", an outlined
// field "密码" whose text is shown as "•", a text button "取消" (closes
// without an answer) and a raised button "确定" (takes the field's text).
// A click outside does not close it. Texts in the catalogue's language.
class DebugPasswordDialog : public QDialog {
    Q_OBJECT

public:
    explicit DebugPasswordDialog(QWidget *parent = nullptr);

    QLineEdit *field() const { return field_; }
    QPushButton *cancelButton() const { return cancel_; }
    QPushButton *confirmButton() const { return confirm_; }

    // Opens a dialog over the parent (the active window when none) and
    // completes with the text confirmed, or none when cancelled.
    static QCoro::Task<std::optional<QString>> ask(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    QLabel *title_;
    QLabel *fieldLabel_;
    QLineEdit *field_;
    QPushButton *cancel_;
    QPushButton *confirm_;
};

} // namespace tavrin
