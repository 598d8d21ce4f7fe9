/*
 * Fills its row once in the constructor, so that it is not blank until the first tick, and then
 * again on each tick of the timer it owns.
 */
#include "app/modules/debug/widgets/heartbeat_time_widget.h"

#include "app/dataSdk/ws/web_socket_service.h"
#include "app/utils/clock/clock.h"

namespace tavrin {

HeartbeatTimeWidget::HeartbeatTimeWidget(std::weak_ptr<WebSocketService> service, QWidget *parent)
    : DebugStatusRow({}, parent), service_(std::move(service))
{
    refresh();
    ticks_ = Clock::current().repeating(std::chrono::seconds(1), [this] { refresh(); });
}

void HeartbeatTimeWidget::refresh()
{
    // The lock keeps the service alive during the read; once the service is gone, the row shows
    // the text for no service.
    const std::shared_ptr<WebSocketService> service = service_.lock();
    display(service ? DebugSocketRows::heartbeat(service->lastKeepMs(), Clock::current().nowMs())
                    : DebugSocketRows::heartbeatWithoutService());
}

} // namespace tavrin
