#include "app/dataSdk/ws/wsHandle/account_handle.h"

#include "app/dataSdk/utils/http_app_state.h"
#include "app/dataSdk/ws/model/ws_base_model.h"
#include "app/dataSdk/ws/wsHandle/ws_handler_table.h"
#include "app/events/trade_events.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/key_text.h"
#include "app/utils/log/log.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/utils/notice/app_notice.h"

#include <chrono>

namespace tavrin {

namespace {

AccountStatusChangeDTO readStatus(const JsonObject &frame)
{
    return WsBaseModel<AccountStatusChangeDTO>::fromJson(frame, &AccountStatusChangeDTO::fromJson).content;
}

void handleStatusChange(const JsonObject &frame)
{
    eventBus().fire(OpenAccountStatusNewEvent(readStatus(frame)));
}

// The account signed in on another device. The frame is not read.
void handleReLogin(const JsonObject &)
{
    DependencyContainer &container = DependencyContainer::instance();
    const auto state = container.tryFind<HttpAppState>();
    if (state && state->isSignedIn()) {
        if (const auto navigation = container.tryFind<AppNavigation>())
            navigation->replaceAll(QStringLiteral("/login"));
    }
    if (const auto notice = container.tryFind<AppNotice>())
        notice->showNotice(keyText(QStringLiteral("common_reloginOtherDevice")), std::chrono::seconds(3));
    else
        Log::w(QStringLiteral("WebSocket: no notice presenter is registered; the re-login notice was dropped"));
    // Signing out removes the tokens, so the session stamp moves on and
    // the connection drops every later frame of this session.
    if (state)
        state->setSignedOut();
}

// Balances and wallet records must reload. The frame is not read.
void handleWalletChange(const JsonObject &)
{
    eventBus().fire(WsWalletUpdateEvent());
    eventBus().fire(ChangeRecordEvent());
}

void handlePilotStatusChange(const JsonObject &frame)
{
    eventBus().fire(PilotStatusEvent(readStatus(frame)));
}

} // namespace

void accountHandle(const JsonObject &frame)
{
    static const WsHandlerTable table(
        {
            {0, &handleStatusChange},
            {1, &handleReLogin},
            {2, &handleWalletChange},
            {3, &handlePilotStatusChange},
        },
        {WsHandlerTable::Addressee::signedInUser});
    table.handle(frame);
}

} // namespace tavrin
