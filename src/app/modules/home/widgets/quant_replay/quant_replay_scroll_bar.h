#pragma once

#include <QRect>
#include <QScrollBar>

namespace tavrin {

// A scroll bar that paints again only when what it draws changes: the
// handle's place and size, and whether there is anything to scroll. A list
// that follows a growing log changes its range in every frame while the
// handle, already at its smallest and at the bottom, stays put; a plain
// scroll bar repainted itself each time.
class QuantReplayScrollBar final : public QScrollBar {
    Q_OBJECT

public:
    explicit QuantReplayScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;

private:
    struct Look {
        QRect handle;
        bool scrolls = false;
        bool operator==(const Look &) const = default;
    };
    Look look() const;

    Look shown_;
};

} // namespace tavrin
