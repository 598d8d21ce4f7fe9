#pragma once

#include <QWidget>

namespace tavrin {

// The status light of the desktop market-closed banner: a 10-pixel dot in
// the primary colour at 92 % with a soft glow around it. The widget is
// wider than the dot by the glow on each side.
class GlowDot : public QWidget {
    Q_OBJECT

public:
    static constexpr int dotSize = 10;
    static constexpr int glow = 3;

    explicit GlowDot(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
};

} // namespace tavrin
