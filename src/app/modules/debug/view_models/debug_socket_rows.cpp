/*
 * Turns raw connection values into the label, text and tone of the console's rows. Nothing here
 * reads a clock or a service: the caller passes in the current time and the counters, so equal
 * input gives equal rows. Texts are returned untranslated.
 */
#include "app/modules/debug/view_models/debug_socket_rows.h"

namespace tavrin {

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("是") : QStringLiteral("否");
}

} // namespace

// The flag outranks the list: without a network the kinds are not looked at. Otherwise the names
// follow the list's order, duplicates included, so wifi and vpn give "WiFi" and "VPN".
QStringList DebugSocketRows::networkTypeNames(const ConnectivityList &kinds, bool networkAvailable)
{
    if (!networkAvailable)
        return {QStringLiteral("无网络")};
    QStringList names;
    for (const ConnectivityKind kind : kinds) {
        switch (kind) {
        case ConnectivityKind::bluetooth:
            names << QStringLiteral("蓝牙");
            break;
        case ConnectivityKind::wifi:
            names << QStringLiteral("WiFi");
            break;
        case ConnectivityKind::ethernet:
            names << QStringLiteral("以太网");
            break;
        case ConnectivityKind::mobile:
            names << QStringLiteral("移动数据");
            break;
        case ConnectivityKind::vpn:
            names << QStringLiteral("VPN");
            break;
        case ConnectivityKind::other:
            names << QStringLiteral("其他");
            break;
        // Adds no name, so a list holding only this kind ends as "未知" below.
        case ConnectivityKind::none:
            break;
        }
    }
    if (names.isEmpty())
        return {QStringLiteral("未知")};
    return names;
}

DebugRow DebugSocketRows::connected(bool connected)
{
    return connected ? DebugRow{QStringLiteral("连接状态"), QStringLiteral("已连接"), DebugRowTone::green}
                     : DebugRow{QStringLiteral("连接状态"), QStringLiteral("未连接"), DebugRowTone::red};
}

DebugRow DebugSocketRows::waitingConnect(bool connecting)
{
    return {QStringLiteral("等待连接"), yesNo(connecting), connecting ? DebugRowTone::orange : DebugRowTone::grey};
}

DebugRow DebugSocketRows::connectTimeout(bool timedOut)
{
    return {QStringLiteral("连接超时"), yesNo(timedOut), timedOut ? DebugRowTone::red : DebugRowTone::grey};
}

const QString &DebugSocketRows::secondsPattern()
{
    static const QString pattern = QStringLiteral("%1 秒");
    return pattern;
}

// The limit is tested on whole seconds, cut off by the division. With a last keep time of 1000, a
// now of 31999 gives 30 and is green, while 32000 gives 31 and is red.
DebugRow DebugSocketRows::heartbeat(std::optional<qint64> lastKeepMs, qint64 nowMs)
{
    // The last two values are inSeconds and dot, set by position: plain text without a dot.
    if (!lastKeepMs)
        return {QStringLiteral("最后心跳"), QStringLiteral("未知"), DebugRowTone::grey, false, false};
    const qint64 seconds = (nowMs - *lastKeepMs) / 1000;
    return {QStringLiteral("距上次心跳"), QString::number(seconds),
            seconds <= heartbeatWarningSeconds ? DebugRowTone::green : DebugRowTone::red, true};
}

DebugRow DebugSocketRows::heartbeatWithoutService()
{
    // inSeconds stays false, so this text is not put into the seconds pattern.
    return {QStringLiteral("距上次心跳"), QStringLiteral("N/A (not logged in)"), DebugRowTone::grey};
}

DebugRow DebugSocketRows::lost(qint64 sent, qint64 received)
{
    // The difference is not clamped: 5 sent and 3 received show 2 in red, 3 sent and 4 received
    // show -1 in green.
    const qint64 lost = sent - received;
    return {QStringLiteral("丢失次数"), QString::number(lost), lost <= 0 ? DebugRowTone::green : DebugRowTone::red};
}

DebugRow DebugSocketRows::lastReceive(const std::optional<QDateTime> &time)
{
    if (!time)
        return {QStringLiteral("最后接收"), QStringLiteral("未收到"), DebugRowTone::grey, false, false};
    return {QStringLiteral("最后接收"), time->toLocalTime().toString(QStringLiteral("HH:mm:ss")), DebugRowTone::green};
}

} // namespace tavrin
