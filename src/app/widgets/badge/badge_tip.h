#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>

namespace tavrin {

class BadgeLabel;

// Where a badge sits from its child's top end corner: `top` from the
// child's top edge to the badge's, `end` from the child's end edge to the
// badge's; negative values lie outside the child.
struct BadgePosition {
    int top = -8;
    int end = -10;
};

// A count badge on the top end corner of a child view (an icon or icon
// button): "99+" from 100 on, a circle up to 9, a rounded rectangle from 10;
// nothing while the count is 0 or less. The badge takes no clicks and does
// not animate. The tip reserves room around the child for the part of the
// badge that hangs over its edges.
class BadgeTip : public QWidget {
    Q_OBJECT

public:
    BadgeTip(QWidget *child, int count, BadgePosition position = BadgePosition(), QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return count_; }
    QWidget *child() const { return child_; }
    // The badge view; hidden while the count is 0 or less.
    QWidget *badge() const;

    // "99+" from 100 on, else the count's digits.
    static QString labelText(int count);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Room around the child for the badge where it hangs over the edges.
    QMargins overhang() const;
    void place();

    QPointer<QWidget> child_;
    BadgeLabel *badge_;
    BadgePosition position_;
    int count_ = 0;
};

} // namespace tavrin
