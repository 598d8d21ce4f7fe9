#pragma once

#include "app/modules/account/login/views/login_glyph.h"

#include <QAbstractButton>

class QFrame;
class QLabel;

namespace tavrin {

// One way of a chooser: a symbol on a small tinted badge, the label in the
// title style and a forward arrow; a press anywhere on it runs its action.
class LoginActionTile : public QAbstractButton {
    Q_OBJECT

public:
    LoginActionTile(Icon symbol, QString labelKey, QWidget *parent = nullptr);

    QString labelKey() const { return labelKey_; }
    QLabel *label() const { return label_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void applyTheme();

    QString labelKey_;
    QFrame *badge_;
    LoginGlyph *symbol_;
    QLabel *label_;
    LoginGlyph *arrow_;
    bool hovered_ = false;
};

} // namespace tavrin
