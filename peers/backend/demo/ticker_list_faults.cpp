#include "backend/demo/ticker_list_faults.h"

#include <QHash>
#include <QMutex>

namespace tavrin {

namespace {

// Keyed by the back end's state: a test may run more than one back end.
QHash<const BackendState *, TickerListFaults> &faults()
{
    static QHash<const BackendState *, TickerListFaults> byState;
    return byState;
}

QMutex &guard()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

TickerListFaults TickerListFaults::of(const BackendState &state)
{
    const QMutexLocker locked(&guard());
    return faults().value(&state);
}

void TickerListFaults::set(const BackendState &state, TickerListFaults given)
{
    const QMutexLocker locked(&guard());
    if (!given.emptyMarket && !given.failingMarket)
        faults().remove(&state);
    else
        faults().insert(&state, given);
}

} // namespace tavrin
