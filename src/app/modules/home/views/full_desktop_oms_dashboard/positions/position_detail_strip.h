#pragma once

#include <QWidget>

#include <functional>

namespace tavrin {

struct PositionRowActions;
struct PositionRowInputs;

// The strip under a selected row on a raised background with a bottom
// line: a pending order's number and its cancel button, or a position's
// close and edit buttons; a spinner in place of the buttons while the
// order is busy.
class PositionDetailStrip : public QWidget {
    Q_OBJECT

public:
    PositionDetailStrip(const PositionRowInputs &inputs, const PositionRowActions &actions, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tavrin
