#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"

#include <QList>
#include <QString>

namespace tavrin {

// What one undo or redo step brings back: the content and the selection.
// The lists inside share their elements with the states before and after
// (Qt's implicit sharing), so recording a step copies no node, wire or text;
// only the parts a change touches are ever copied.
struct CompositionSnapshot {
    CompositionContent content;
    QString selected;

    friend bool operator==(const CompositionSnapshot &, const CompositionSnapshot &) = default;
};

// The undo and redo stacks of a composition, oldest first. Every edit,
// however complex, is undone in one step.
class CompositionHistory {
public:
    static constexpr qsizetype kMaxUndo = 60;

    const QList<CompositionSnapshot> &undoStack() const noexcept { return undo_; }
    const QList<CompositionSnapshot> &redoStack() const noexcept { return redo_; }
    bool canUndo() const noexcept { return !undo_.isEmpty(); }
    bool canRedo() const noexcept { return !redo_.isEmpty(); }

    // A new change: the state before it goes onto the undo stack (the oldest
    // is dropped beyond 60) and the redo stack empties.
    void record(CompositionSnapshot before);
    // After loading the last undo snapshot: it leaves the undo stack and the
    // state it replaced goes onto the redo stack.
    void stepBack(CompositionSnapshot current);
    // The mirror image for redo.
    void stepForward(CompositionSnapshot current);

private:
    void pushUndo(CompositionSnapshot snapshot);

    QList<CompositionSnapshot> undo_;
    QList<CompositionSnapshot> redo_;
};

} // namespace tavrin
