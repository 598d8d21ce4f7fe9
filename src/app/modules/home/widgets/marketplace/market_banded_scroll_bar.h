#pragma once

#include <QScrollBar>

namespace tavrin {

// A scroll bar that paints as the style paints it, in bands of a few
// dozen device lines. The catalogue's bar runs the window's height and
// repaints on every scrolled frame; the rasteriser hands a fill that tall
// to its worker threads and wakes them for each one, which cost the
// scrolling frame as much as the cards it shows. A band's fills stay on
// the calling thread.
class MarketBandedScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tavrin
