#pragma once

#include <QWidget>

namespace tavrin {

// The base of the account pages: they set their texts in `retranslate`
// and their colours and fonts in `applyTheme`, and this runs them again
// when the language or the theme changes.
class AccountPage : public QWidget {
    Q_OBJECT

public:
    explicit AccountPage(QWidget *parent = nullptr) : QWidget(parent) {}

protected:
    virtual void retranslate() {}
    virtual void applyTheme() {}
    void changeEvent(QEvent *event) override;
};

} // namespace tavrin
