#pragma once

#include <QColor>
#include <QWidget>

namespace tavrin {

// A small filled circle of one colour: the mark before a step's item and
// before a row of the progress overview.
class KycDot : public QWidget {
    Q_OBJECT

public:
    KycDot(QColor colour, int side, QWidget *parent = nullptr);

    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor colour_;
};

} // namespace tavrin
