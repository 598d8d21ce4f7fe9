#pragma once

#include <QAbstractButton>

#include <functional>

namespace tavrin {

// The close control of the market-closed notices: a cross in the outline
// colour inside a rounded box that lights up under the pointer; pressing it
// runs the action. Its tool tip is the translated "Close".
class AlertCloseBox : public QAbstractButton {
    Q_OBJECT

public:
    struct Look {
        int side;
        double radius;
        double iconSize;
    };

    AlertCloseBox(Look look, std::function<void()> action, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    Look look_;
};

} // namespace tavrin
