#pragma once

#include "app/utils/event_bus/event_bus.h"
#include "app/utils/reactive/subscription.h"
#include "candlegraph/entity/k_line_entity.h"

#include <functional>

namespace tavrin {

// A broadcast of candle lists: each one published reaches every listener
// that existed when it was published, in a later turn of the event loop, in
// publishing order. A list that is gone by then is not delivered: nobody
// holds it any more. UI thread only.
class CandleListBroadcast {
public:
    using Listener = std::function<void(const KLineListPtr &)>;

    void publish(const KLineListPtr &list);
    [[nodiscard]] Subscription subscribe(Listener listener);

private:
    EventBus bus_;
};

} // namespace tavrin
