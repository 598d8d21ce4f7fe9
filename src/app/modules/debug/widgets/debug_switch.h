#pragma once

#include <QAbstractButton>

namespace tavrin {

// The on/off switch of the console's settings rows: a rounded track with a
// round thumb, in the primary colour when on.
class DebugSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit DebugSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {44, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tavrin
