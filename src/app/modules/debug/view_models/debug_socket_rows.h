#pragma once

#include "app/dataSdk/ws/connectivity_monitor.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// The colour a row of the console's WebSocket tab shows its value in.
enum class DebugRowTone { green, red, orange, grey, blue };

// One row: a label and a value, both desktop source texts (the view
// translates them; numbers stay as they are), and the value's tone. A
// status row shows a dot before its value, an info row does not.
struct DebugRow {
    QString label;
    QString value;
    DebugRowTone tone = DebugRowTone::grey;
    // The value is a count of seconds, shown through secondsPattern.
    bool inSeconds = false;
    bool dot = true;
    friend bool operator==(const DebugRow &, const DebugRow &) = default;
};

// What the console's WebSocket rows say about the service's state: pure
// functions of the values, so that the rules are tested without a window.
class DebugSocketRows {
public:
    // How long a keep-alive may be silent before the row turns red.
    static constexpr qint64 heartbeatWarningSeconds = 30;

    // "网络类型": the names of the connection kinds, joined with ", " once
    // translated; "未知" when none remains, "无网络" without a network.
    static QStringList networkTypeNames(const ConnectivityList &kinds, bool networkAvailable);
    static DebugRowTone networkTone(bool networkAvailable) { return networkAvailable ? DebugRowTone::green : DebugRowTone::red; }

    static DebugRow connected(bool connected);
    static DebugRow waitingConnect(bool connecting);
    static DebugRow connectTimeout(bool timedOut);

    // The live heartbeat row: the whole seconds since the last keep time,
    // green up to 30 and red after; "未知" without a keep time.
    static DebugRow heartbeat(std::optional<qint64> lastKeepMs, qint64 nowMs);
    // The same row without a WebSocket service.
    static DebugRow heartbeatWithoutService();

    // "丢失次数": sent minus received, green at 0 or less.
    static DebugRow lost(qint64 sent, qint64 received);
    // "最后接收": the local time of the last reply as HH:mm:ss, or "未收到".
    static DebugRow lastReceive(const std::optional<QDateTime> &time);

    // "%1 秒" with the seconds: the value text the heartbeat row shows.
    static const QString &secondsPattern();

    DebugSocketRows() = delete;
};

} // namespace tavrin
