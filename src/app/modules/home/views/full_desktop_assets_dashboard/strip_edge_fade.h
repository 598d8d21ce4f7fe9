#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace tavrin {

// Lies over a horizontally scrolling strip and fades each end where the
// strip goes on beyond its area into the ground colour, so that an item
// cut at the edge reads as more to scroll to, not as lying under what
// stands beside the strip. It lets every mouse event through.
class StripEdgeFade : public QWidget {
    Q_OBJECT

public:
    static constexpr int fadeWidth = 28;

    StripEdgeFade(QScrollArea *area, std::function<QColor()> ground);

    // Whether the strip goes on beyond the area's left or right end now.
    bool cutsLeft() const;
    bool cutsRight() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    QScrollArea *area_;
    std::function<QColor()> ground_;
};

} // namespace tavrin
