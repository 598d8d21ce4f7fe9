#pragma once

#include <QPixmap>
#include <QRect>
#include <QScrollBar>

namespace tavrin {

// A scroll bar that paints again only when what it draws changes: the
// handle's place and size, and whether there is anything to scroll. A list
// that follows a growing log changes its range in every frame while the
// handle, already at its smallest and at the bottom, stays put; a plain
// scroll bar repainted itself each time. A repaint it did not ask for (its
// list lays out its bars again with every row it adds, which raises them)
// shows the picture it drew last while nothing it draws has changed: the
// style sheet's drawing of a bar is dear.
class QuantReplayScrollBar final : public QScrollBar {
    Q_OBJECT

public:
    explicit QuantReplayScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // How many times the style drew the bar (its kept picture not shown).
    int drawnByStyle() const noexcept { return drawnByStyle_; }

protected:
    void sliderChange(SliderChange change) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Look {
        QRect handle;
        bool scrolls = false;
        bool operator==(const Look &) const = default;
    };
    Look look() const;

    Look shown_;
    // The last picture the style drew, for the look and size it had.
    QPixmap picture_;
    Look pictured_;
    bool pictureValid_ = false;
    int drawnByStyle_ = 0;
};

} // namespace tavrin
