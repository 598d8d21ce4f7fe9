#pragma once

#include "app/widgets/shimmer/shimmer.h"

#include <QWidget>

namespace tavrin {

// A loading placeholder: one or more shimmering blocks stacked in its
// height, sweeping only while the box is shown.
class ShimmerBox : public QWidget {
    Q_OBJECT
public:
    struct Look {
        double radius = 14;
        int blocks = 1;
        // Each block's height; at 0 the blocks share the box's height.
        double blockHeight = 0;
        double gap = 12;
    };

    explicit ShimmerBox(QWidget *parent = nullptr);
    explicit ShimmerBox(Look look, QWidget *parent = nullptr);

    const Shimmer &shimmer() const noexcept { return shimmer_; }
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Look look_;
    Shimmer shimmer_{this};
};

} // namespace tavrin
