#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace tavrin {

class OutlinedFieldFrame;

// The text form field of the account forms: a line edit in the outlined
// frame with the label in its border, the rule's message wrapped under it
// and, with a length limit, the count of typed characters. The message
// shows from the first validation on and follows every later edit.
class OutlinedTextField : public QWidget {
    Q_OBJECT

public:
    using Validator = std::function<std::optional<QString>(const std::optional<QString> &)>;

    struct Settings {
        QString label;
        Validator validator;
        std::function<void(const QString &)> onSaved;
        std::function<void(const QString &)> onChanged;
        bool obscure = false;
        // 0: no limit and no counter.
        int maxLength = 0;
        // 0: as many lines as the message needs.
        int errorMaxLines = 0;
        Qt::InputMethodHints inputHints = Qt::ImhNone;
    };

    explicit OutlinedTextField(Settings settings, QWidget *parent = nullptr);

    QLineEdit *editor() const { return editor_; }
    OutlinedFieldFrame *frame() const { return frame_; }
    void setObscure(bool obscure);

    bool validate();
    void save();
    QString errorText() const;
    QString counterText() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void applyTheme();

    Settings settings_;
    bool validated_ = false;
    OutlinedFieldFrame *frame_;
    QLineEdit *editor_;
    QLabel *error_;
    QLabel *counter_;
};

} // namespace tavrin
