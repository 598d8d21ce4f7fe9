#include "app/modules/home/workbench/strategy/history/composition_history.h"

namespace tavrin {

void CompositionHistory::pushUndo(QByteArray snapshot)
{
    undo_.append(std::move(snapshot));
    if (undo_.size() > kMaxUndo)
        undo_.removeFirst();
}

void CompositionHistory::record(QByteArray before)
{
    pushUndo(std::move(before));
    redo_.clear();
}

void CompositionHistory::stepBack(QByteArray current)
{
    undo_.removeLast();
    redo_.append(std::move(current));
}

void CompositionHistory::stepForward(QByteArray current)
{
    redo_.removeLast();
    pushUndo(std::move(current));
}

} // namespace tavrin
