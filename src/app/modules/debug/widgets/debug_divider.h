#pragma once

#include <QWidget>

namespace tavrin {

// A one-pixel line in the scheme's faint outline colour.
class DebugDivider : public QWidget {
    Q_OBJECT

public:
    explicit DebugDivider(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tavrin
