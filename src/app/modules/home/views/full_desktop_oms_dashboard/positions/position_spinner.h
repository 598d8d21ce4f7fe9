#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tavrin {

// The small turning arc of the positions panel (loading rows, busy
// orders), in the accent colour.
class PositionSpinner : public QWidget {
    Q_OBJECT

public:
    PositionSpinner(int size, double stroke, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double stroke_;
    QVariantAnimation *turn_;
};

} // namespace tavrin
