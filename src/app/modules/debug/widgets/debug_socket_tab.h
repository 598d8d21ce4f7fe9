#pragma once

#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace tavrin {

class DebugSocketActions;
class DebugStatusRow;
class HeartbeatTimeWidget;
class WebSocketService;

// The console's WebSocket tab. Without a service (nobody signed in): one
// card saying it is not available. With one: five cards 16 apart (network,
// connection, reconnect policy, heartbeat, test actions) whose live rows
// follow the service's fields.
class DebugSocketTab : public QWidget {
    Q_OBJECT

public:
    explicit DebugSocketTab(std::shared_ptr<WebSocketService> service, QWidget *parent = nullptr);

    // The row of that label (a desktop source text), or null.
    DebugStatusRow *row(const QString &label) const;
    DebugSocketActions *actions() const { return actions_; }
    HeartbeatTimeWidget *heartbeat() const { return heartbeat_; }

private:
    QWidget *unavailableCard();
    QWidget *networkCard();
    QWidget *connectionCard();
    QWidget *reconnectCard();
    QWidget *heartbeatCard();
    DebugStatusRow *liveRow(QWidget *parent);
    DebugStatusRow *infoRow(const char *label, const char *value, QWidget *parent);
    void refreshNetwork();
    void refreshCounters();

    std::shared_ptr<WebSocketService> service_;
    std::vector<DebugStatusRow *> rows_;
    DebugStatusRow *networkType_ = nullptr;
    DebugStatusRow *networkAvailable_ = nullptr;
    DebugStatusRow *sent_ = nullptr;
    DebugStatusRow *received_ = nullptr;
    DebugStatusRow *lastReceive_ = nullptr;
    DebugStatusRow *lost_ = nullptr;
    DebugStatusRow *channel_ = nullptr;
    DebugStatusRow *closeCode_ = nullptr;
    DebugSocketActions *actions_ = nullptr;
    HeartbeatTimeWidget *heartbeat_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
