#pragma once

#include <QList>
#include <QRect>
#include <QtGlobal>

#include <optional>
#include <set>

class QImage;

namespace tavrin {

// Whether a code view's paint may keep the pixels it painted last, moved.
// The code component repaints its whole view when its text scrolls
// sideways, which it does every few keys once a typed line reaches the
// view's edge. Unless something else changed since the last paint, the
// view's rows only move: the paint then moves them and hands the component
// the uncovered columns and the lines that did change.
//
// Anything the view cannot account for spoils the reuse for the next paint,
// which then paints all it was asked to.
class SidewaysScrollReuse {
public:
    // What a paint shows, read from the component before and after it.
    struct Frame {
        int xOffset = 0;
        int firstLine = 0;
        int displayLines = 0;
        int caretLine = 0;
        bool selectionEmpty = true;
        // The columns the text scrolls in: right of the gutters and inside
        // the component's own text margins.
        QRect text;
        quintptr document = 0;
        // The view's look: styles, zoom, caret and line decorations.
        size_t look = 0;
        bool operator==(const Frame &) const = default;
    };

    struct Shift {
        // How far the kept rows move right (negative: left).
        int dx = 0;
        // The document lines to paint whole: the changed ones and the
        // caret's lines before and after.
        QList<int> lines;
        // The columns the move uncovers.
        QRect uncovered;
    };

    // More changed lines than this paint everything.
    static constexpr qsizetype maxLines = 8;

    // The move for a paint of the whole view at the frame, or none.
    std::optional<Shift> shift(const Frame &now) const;

    void lineChanged(int line);
    void spoil();
    // After every paint: the frame it showed.
    void painted(const Frame &frame);

private:
    std::optional<Frame> last_;
    std::set<int> changed_;
    bool spoiled_ = true;
};

// Moves the pixels of the area by dx columns inside the area (the columns
// it uncovers keep their old pixels). The area is in the image's logical
// pixels. False, and nothing moved, when the image is not one to move in.
bool movePixelsSideways(QImage &image, const QRect &area, int dx);

} // namespace tavrin
