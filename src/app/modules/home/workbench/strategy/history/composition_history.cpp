/*
 * Moves snapshots between two stacks whose newest entry is last, dropping the oldest undo entry
 * past the cap. stepBack and stepForward need a non-empty undo or redo stack respectively.
 */
#include "app/modules/home/workbench/strategy/history/composition_history.h"

namespace tavrin {

void CompositionHistory::pushUndo(CompositionSnapshot snapshot)
{
    undo_.append(std::move(snapshot));
    if (undo_.size() > kMaxUndo)
        undo_.removeFirst();
}

void CompositionHistory::record(CompositionSnapshot before)
{
    pushUndo(std::move(before));
    redo_.clear();
}

void CompositionHistory::stepBack(CompositionSnapshot current)
{
    undo_.removeLast();
    redo_.append(std::move(current));
}

void CompositionHistory::stepForward(CompositionSnapshot current)
{
    redo_.removeLast();
    pushUndo(std::move(current));
}

} // namespace tavrin
