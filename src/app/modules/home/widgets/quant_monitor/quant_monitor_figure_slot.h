#pragma once

#include <QPointer>
#include <QWidget>

namespace tavrin {

// Holds one figure of a table row at the cell's size. A rolling figure's
// width changes with its text many times a second; held here, without a
// layout, that change lays nothing out (a table of fifty rows would be laid
// out again on every push), and the cell takes its width from its column's
// share alone, as the columns of text do.
class QuantMonitorFigureSlot final : public QWidget {
public:
    explicit QuantMonitorFigureSlot(QWidget *parent = nullptr);

    // Takes the figure as its child; the slot is as high as the figure.
    void hold(QWidget *figure);
    QWidget *figure() const { return figure_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> figure_;
};

} // namespace tavrin
