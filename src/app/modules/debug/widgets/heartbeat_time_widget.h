#pragma once

#include "app/modules/debug/widgets/debug_status_row.h"
#include "app/utils/clock/timer.h"

#include <memory>

namespace tavrin {

class WebSocketService;

// The live row of the seconds since the WebSocket service last stamped its
// keep time, redrawn every second on the clock while it lives.
class HeartbeatTimeWidget : public DebugStatusRow {
    Q_OBJECT

public:
    explicit HeartbeatTimeWidget(std::weak_ptr<WebSocketService> service, QWidget *parent = nullptr);

    // Shows the state now (the timer calls it every second).
    void refresh();

private:
    std::weak_ptr<WebSocketService> service_;
    Timer ticks_;
};

} // namespace tavrin
