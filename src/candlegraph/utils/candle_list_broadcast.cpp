#include "candlegraph/utils/candle_list_broadcast.h"

#include <memory>
#include <utility>

namespace tavrin {

namespace {

// Weak, so that an announcement waiting for its turn keeps no list alive.
class CandleListPublished final : public AppEvent {
public:
    explicit CandleListPublished(std::weak_ptr<KLineList> list) : list(std::move(list)) {}
    std::weak_ptr<KLineList> list;
};

} // namespace

void CandleListBroadcast::publish(const KLineListPtr &list)
{
    bus_.fire(CandleListPublished(list));
}

Subscription CandleListBroadcast::subscribe(Listener listener)
{
    return bus_.subscribe<CandleListPublished>([listener = std::move(listener)](const CandleListPublished &event) {
        if (const KLineListPtr list = event.list.lock())
            listener(list);
    });
}

} // namespace tavrin
