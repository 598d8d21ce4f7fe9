#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace tavrin {

// A small turning arc in the primary colour: something is loading.
class ShellSpinner : public QWidget {
    Q_OBJECT

public:
    explicit ShellSpinner(int side = 22, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation turn_;
};

// The spinner centred in a box that takes the space given.
QWidget *centredSpinner(QWidget *parent = nullptr, int side = 22);

} // namespace tavrin
