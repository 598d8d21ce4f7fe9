/*
 * Opens the position dialog over an empty page, on one fixed demo position, once per public
 * function. Each function picks the action, the API client and, for some, a text that
 * positionScreen types and confirms. The client is either the registered one or one made here over
 * a loopback peer, whose scripted reply then decides how the press ends. positionScreen opens the
 * dialog as a detached task, so it can hand the page back with the dialog still on it.
 */
#include "screenshots/position_dialog_gallery.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/modules/home/widgets/dialogs/full_desktop_asset_position_dialog.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "backend/scripted/scripted_tcp_peer.h"
#include "screenshots/account_flows_gallery.h"
#include "screenshots/gallery_parts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace tavrin {

namespace {

OrderItemDTO demoPosition()
{
    OrderItemDTO position;
    position.orderId = OrderId(QStringLiteral("O-demo-1"));
    position.ticker = QStringLiteral("EURUSD");
    // The 2500 that the submitting and done screens type is a quarter of this, so they ask for a
    // partial close.
    position.qty = Quantity::parse(u"10000");
    position.stopProfit = Price::parse(u"1.095");
    return position;
}

// An API client whose every request reaches a loopback peer that answers
// with `reply` (kept for the run).
std::shared_ptr<const ApiProvider> apiAnswering(const ScreenContext &context, ScriptedReply reply)
{
    // The client reads the configured endpoints when it is made.
    useAccountBackend(context);
    // The application owns the peer, so it goes on answering after this function has returned.
    auto *peer = new ScriptedTcpPeer(QCoreApplication::instance());
    peer->listenOnLoopback();
    peer->setFallback(std::move(reply));
    // The provider gets a bare pointer, so the client has to be kept here; the list grows by one
    // with each call.
    static std::vector<std::unique_ptr<HttpUtil>> clients;
    clients.push_back(std::make_unique<HttpUtil>(HttpEnvironment::forProcess()));
    clients.back()->client().setBaseUrl(peer->origin().toString() + QStringLiteral("/app"));
    return std::make_shared<ApiProvider>(clients.back().get());
}

JsonObject envelope(JsonValue data)
{
    return JsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), QString()}, {QStringLiteral("data"), data}};
}

// The dialog opened over a page; `typed` and a press of confirm when given.
std::unique_ptr<QWidget> positionScreen(const ScreenContext &context, AssetPositionAction action,
                                        std::shared_ptr<const ApiProvider> api, std::optional<QString> typed = {},
                                        bool waitForOutcome = false)
{
    useAccountBackend(context);
    auto page = std::make_unique<GalleryPage>();
    page->resize(1280, 800);
    const OrderItemDTO position = demoPosition();
    // No events run between this call and the search below, so the dialog must be a child of the
    // page once startDetached returns; if it is not, the typed text is dropped and the page comes
    // back as it is.
    startDetached(FullDesktopAssetPositionDialog::open(page.get(), position, action, [position] { return std::optional(position); },
                                                      [] {}, std::move(api)),
                  QStringLiteral("position dialog screen"));
    auto *dialog = page->findChild<FullDesktopAssetPositionDialog *>();
    if (dialog && typed) {
        dialog->input()->setText(*typed);
        dialog->confirmButton()->click();
        QDeadlineTimer deadline(5000);
        // Without waitForOutcome the page is returned straight after the click. With it, the wait
        // ends when the submission does or after five seconds, whichever is first.
        while (waitForOutcome && dialog->logic().status().value().submitting && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return page;
}

std::shared_ptr<const ApiProvider> registeredApi(const ScreenContext &context)
{
    useAccountBackend(context);
    return DependencyContainer::instance().find<ApiProvider>();
}

} // namespace

std::unique_ptr<QWidget> positionCloseScreen(const ScreenContext &context)
{
    return positionScreen(context, AssetPositionAction::close, registeredApi(context));
}

std::unique_ptr<QWidget> positionTakeProfitScreen(const ScreenContext &context)
{
    return positionScreen(context, AssetPositionAction::takeProfit, registeredApi(context));
}

// No wait is asked for, so the refusal of 0 has to show by the time the click returns.
std::unique_ptr<QWidget> positionStopLossRefusedScreen(const ScreenContext &context)
{
    return positionScreen(context, AssetPositionAction::stopLoss, registeredApi(context), QStringLiteral("0"));
}

// The reply stalls, so waiting for an outcome would just use up the five seconds.
std::unique_ptr<QWidget> positionSubmittingScreen(const ScreenContext &context)
{
    return positionScreen(context, AssetPositionAction::close,
                          apiAnswering(context, ScriptedReply::json(200, envelope(true)).stallingBeforeAnswer()),
                          QStringLiteral("2500"));
}

std::unique_ptr<QWidget> positionDoneScreen(const ScreenContext &context)
{
    return positionScreen(context, AssetPositionAction::close, apiAnswering(context, ScriptedReply::json(200, envelope(true))),
                          QStringLiteral("2500"), true);
}

// The reply has the same status and code as the accepted close; the text in place of true is what
// leaves the outcome open.
std::unique_ptr<QWidget> positionUnconfirmedScreen(const ScreenContext &context)
{
    return positionScreen(context, AssetPositionAction::takeProfit,
                          apiAnswering(context, ScriptedReply::json(200, envelope(QStringLiteral("pending")))),
                          QStringLiteral("1.1"), true);
}

} // namespace tavrin
