#pragma once

#include <QLayoutItem>
#include <QWidget>

#include <algorithm>

namespace tavrin {

// The room of a text a row paints itself in its line: laid out as a
// one-line cell widget of the text's width would be (spaced from its
// neighbours, free to grow, never narrower than its least width), but no
// widget, so that a repaint of the row paints no cell of its own.
class RowTextSpace final : public QLayoutItem {
public:
    // `narrowest` is the width it keeps when the line has no room.
    explicit RowTextSpace(int narrowest = 1) : narrowest_(narrowest) {}

    void setNeed(QSize need) { need_ = need; }
    QSize need() const noexcept { return need_; }
    // The width a column choice keeps free for it; whether that changed.
    bool setLeast(int width)
    {
        if (width == least_)
            return false;
        least_ = width;
        return true;
    }

    QSize sizeHint() const override { return need_.expandedTo(QSize(least_, 0)); }
    QSize minimumSize() const override { return QSize(std::max(narrowest_, least_), need_.height()); }
    QSize maximumSize() const override { return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); }
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect &rect) override { rect_ = rect; }
    QRect geometry() const override { return rect_; }
    bool isEmpty() const override { return false; }

private:
    int narrowest_;
    QSize need_;
    int least_ = 0;
    QRect rect_;
};

} // namespace tavrin
