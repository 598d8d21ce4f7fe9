#pragma once

#include <QWidget>

#include <QCoroTask>

#include <memory>

class QPushButton;

namespace tavrin {

class WebSocketService;

// The console's five test buttons on the WebSocket service: manual
// reconnect, check the network and reconnect, disconnect (the service
// reconnects by itself), send a keep-alive, reset the keep time. Each
// shows a notice with a title and a message when done.
class DebugSocketActions : public QWidget {
    Q_OBJECT

public:
    enum class Action { reconnect, checkNetwork, disconnect, sendKeepAlive, resetKeepTime };

    explicit DebugSocketActions(std::shared_ptr<WebSocketService> service, QWidget *parent = nullptr);

    QPushButton *button(Action action) const;

private:
    QCoro::Task<void> run(Action action);
    QCoro::Task<void> checkNetworkAndReconnect();

    std::shared_ptr<WebSocketService> service_;
    QList<QPushButton *> buttons_;
};

} // namespace tavrin
