#pragma once

#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_parameter_rules.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace tavrin {

// A one-line field that commits its text on Enter and when it loses the
// focus. A refused text stays, with "请输入有效值" under it, until an
// accepted commit or a new value from the host.
class VisualDraftField : public QWidget {
    Q_OBJECT

public:
    VisualDraftField(const QString &key, const QString &text, VisualParameterRules::FieldKind kind,
                     std::function<bool(const QString &)> onCommit, QWidget *parent);

    // A new value text from the draft: replaces the text and clears the
    // error when it differs from the last one given.
    void setText(const QString &text);
    // The field taken over by another node: its name, its value, no error.
    void reset(const QString &key, const QString &text);
    QLineEdit *edit() const noexcept { return edit_; }
    bool invalid() const noexcept { return invalid_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commit();

    QLineEdit *edit_ = nullptr;
    QLabel *error_ = nullptr;
    QString text_;
    std::function<bool(const QString &)> onCommit_;
    bool invalid_ = false;
};

} // namespace tavrin
