/*
 * Passes life-cycle states on to observers through one process-wide listener list, created on
 * first use; a subscription's callback holds a reference to its observer, not a copy.
 */
#include "app/dataSdk/ws/app_lifecycle_observer.h"

#include "app/utils/reactive/listener_list.h"

namespace tavrin {

namespace {

ListenerList<AppLifecycleState> &observers()
{
    static ListenerList<AppLifecycleState> list;
    return list;
}

} // namespace

Subscription AppLifecycle::subscribe(AppLifecycleObserver &observer)
{
    return observers().subscribe(
        [&observer](const AppLifecycleState &state) { observer.didChangeAppLifecycleState(state); });
}

void AppLifecycle::notify(AppLifecycleState state)
{
    observers().notify(state);
}

} // namespace tavrin
