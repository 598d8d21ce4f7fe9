#pragma once

#include <QByteArray>
#include <QList>

namespace tavrin {

// The undo and redo stacks of a composition: whole snapshots of its stored
// form as compact JSON, oldest first. A snapshot passes the same load
// checks as any stored document when it is loaded back, so every edit,
// however complex, is undone in one step.
class CompositionHistory {
public:
    static constexpr qsizetype kMaxUndo = 60;

    const QList<QByteArray> &undoStack() const noexcept { return undo_; }
    const QList<QByteArray> &redoStack() const noexcept { return redo_; }
    bool canUndo() const noexcept { return !undo_.isEmpty(); }
    bool canRedo() const noexcept { return !redo_.isEmpty(); }

    // A new change: the state before it goes onto the undo stack (the oldest
    // is dropped beyond 60) and the redo stack empties.
    void record(QByteArray before);
    // After loading the last undo snapshot: it leaves the undo stack and the
    // state it replaced goes onto the redo stack.
    void stepBack(QByteArray current);
    // The mirror image for redo.
    void stepForward(QByteArray current);

private:
    void pushUndo(QByteArray snapshot);

    QList<QByteArray> undo_;
    QList<QByteArray> redo_;
};

} // namespace tavrin
