#pragma once

#include "app/widgets/other/outlined_text_field.h"

class QToolButton;

namespace tavrin {

// The password field of the account forms: at most 16 characters with
// their count, hidden while `obscure`, with an eye button at its end that
// asks the owner to flip the flag (the owner hands it back).
class PasswordInput : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxLength = 16;
    static constexpr int iconSize = 18;

    struct Settings {
        bool obscure = true;
        QString label;
        std::function<void()> onToggleVisibility;
        OutlinedTextField::Validator validator;
        std::function<void(const QString &)> onSaved;
        std::function<void(const QString &)> onChanged;
    };

    explicit PasswordInput(Settings settings, QWidget *parent = nullptr);

    void setObscure(bool obscure);
    bool obscure() const { return settings_.obscure; }
    OutlinedTextField *field() const { return field_; }
    QToolButton *toggleButton() const { return toggle_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    Settings settings_;
    OutlinedTextField *field_;
    QToolButton *toggle_;
};

} // namespace tavrin
