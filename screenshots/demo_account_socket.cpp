/*
 * Opens a WebSocketService to the local back end and counts the wallet float events it brings
 * while the back end's market is stepped. The constructor sets the hosts, registers what the
 * container lacks and waits for the connection; the destructor undoes the service and the socket
 * address. With no back end in the context nothing is opened, and stepping answers zero.
 */
#include "screenshots/demo_account_socket.h"

#include "app/data/chat_store/chat_database.h"
#include "app/data/chat_store/chat_sync_service.h"
#include "app/dataSdk/ws/notification_count_service.h"
#include "app/dataSdk/ws/web_socket_service.h"
#include "app/events/trade_events.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "backend/server/backend_server.h"
#include "screenshots/assets_gallery.h"
#include "screenshots/local_backend_hosts.h"

#include <QDir>

namespace tavrin {

DemoAccountSocket::DemoAccountSocket(const ScreenContext &context) : context_(context)
{
    if (!context.backend)
        return;
    useLocalBackendHosts(context, context.backend->webSocketUrl().toString());
    DependencyContainer &container = DependencyContainer::instance();
    // What the socket hands chat and notice frames to.
    if (!container.isRegistered<ChatDatabase>())
        container.put<ChatDatabase>(
            std::make_shared<ChatDatabase>(QDir::temp().filePath(QStringLiteral("assets-gallery-chat.sqlite"))));
    if (!container.isRegistered<NotificationCountService>())
        container.put<NotificationCountService>(std::make_shared<NotificationCountService>());
    if (!container.isRegistered<ChatSyncService>())
        container.put<ChatSyncService>(std::make_shared<ChatSyncService>());
    socket_ = container.put<WebSocketService>(std::make_shared<WebSocketService>());
    pumpAssetsUntil([this] { return connected(); });
}

DemoAccountSocket::~DemoAccountSocket()
{
    // Null when the context had no back end; then nothing was registered here that has to go.
    if (socket_)
        DependencyContainer::instance().remove<WebSocketService>();
    // context_ is a reference, so the context has to outlive this object.
    useLocalBackendHosts(context_);
}

// isConnected() returns a callable, and the second pair of parentheses reads its value.
bool DemoAccountSocket::connected() const { return socket_ && socket_->isConnected()(); }

int DemoAccountSocket::stepUntilFloats(int floats)
{
    if (!connected())
        return 0;
    int heard = 0;
    const Subscription counted =
        eventBus().subscribe<WalletProfitFloatEvent>([&heard](const WalletProfitFloatEvent &) { ++heard; });
    Clock &clock = Clock::current();
    std::optional<qint64> lastStepMs;
    // A second of steps past what the floats need: a first step within a
    // second of an earlier picture's last float sends none.
    for (int step = 0; step <= floats && heard < floats; ++step) {
        if (lastStepMs)
            pumpAssetsUntil([&] { return clock.nowMs() >= *lastStepMs + 1000; }, 2000);
        lastStepMs = clock.nowMs();
        // The wait ends at the first event past this mark or after 900 ms. With floats = 2 there
        // are at most three steps, fewer once two events are in.
        const int before = heard;
        context_.backend->stepMarket();
        pumpAssetsUntil([&] { return heard > before; }, 900);
    }
    return heard;
}

} // namespace tavrin
