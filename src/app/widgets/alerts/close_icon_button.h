#pragma once

#include <QAbstractButton>

namespace tavrin {

// The close control of the alert dialogs: a cross in the muted text colour
// on a round hover highlight, its tool tip the translated "Close".
class CloseIconButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int size = 32;

    explicit CloseIconButton(QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(size, size); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
};

} // namespace tavrin
