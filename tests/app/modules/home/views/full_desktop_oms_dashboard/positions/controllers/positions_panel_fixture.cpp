/*
 * Runs a PositionsPanelState over fake services on the virtual clock. A test fills the lists and
 * scripted replies, and the first panel() call wires services and prompts, starts the panel and
 * runs what is due. List and order requests are recorded, wait on the clock and then answer, so
 * the scripted delays decide which answer comes first. The closures point back into the fixture,
 * which therefore has to outlive the panel.
 */
#include "positions_panel_fixture.h"

#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin::test {

namespace {

using namespace Qt::StringLiterals;

// The reply is taken by value, so changing closeReply or its siblings later affects the next
// action and not one already waiting. A reply with data false still returns normally, with code 1
// instead of 0.
QCoro::Task<PositionsPanelServices::Accepted> replyAfter(ScriptedReply reply)
{
    co_await Clock::current().delay(reply.delay);
    if (reply.fail)
        throw StateError(u"connection refused"_s);
    co_return PositionsPanelServices::Accepted{reply.data ? 0 : 1, reply.data, reply.msg};
}

} // namespace

// A null id or quantity leaves that field unset, for rows that lack it.
OrderItemDTO order(const char *id, const char *ticker, qint64 marketType, const char *qty)
{
    OrderItemDTO row;
    if (id)
        row.orderId = OrderId(QString::fromLatin1(id));
    row.ticker = QString::fromLatin1(ticker);
    row.tickerName = row.ticker->toLower();
    row.marketType = WireEnum<MarketTypeEnum>(marketType);
    row.orderSide = OrderSideEnum::buy;
    if (qty)
        row.qty = Quantity::parse(QString::fromLatin1(qty));
    row.price = Price::parse(u"100");
    row.pricePrecision = 2;
    return row;
}

PositionsPanelFixture::PositionsPanelFixture()
{
    coin.set(CoinType::usdt);
    menu.set({u"Forex"_s, u"crypto"_s, u"stock"_s, u"crypto"_s, u"unknown"_s});
}

PositionsPanelFixture::~PositionsPanelFixture()
{
    // The fake services' closures go with the panel: what is due runs first.
    settle();
    panel_.reset();
}

// Rows set before the first call are seen by the starting loads; rows changed later show up after
// a reload.
PositionsPanelState &PositionsPanelFixture::panel()
{
    if (panel_)
        return *panel_;
    const auto list = [this](QList<OrderItemDTO> *rows, QList<PageQuery<OrderQueryDTO>> *queries) {
        // A coroutine lambda keeps its captures in the closure and not in the coroutine, so they
        // can be read after the wait just as long as the closure exists.
        return [this, rows, queries](PositionsPanelServices::OrderPage page) -> QCoro::Task<PositionsPanelServices::OrderList> {
            queries->append(page);
            std::chrono::milliseconds delay{0};
            // Both list services take their delays from this one queue, in the order of their
            // requests.
            if (!listDelays.empty()) {
                delay = listDelays.front();
                listDelays.pop_front();
            }
            // What the server would hold when the answer leaves.
            co_await Clock::current().delay(delay);
            if (listsFail)
                throw StateError(u"no data"_s);
            QList<OrderItemDTO> items = *rows;
            // Positions and open orders share the holding service; order type 1 selects the
            // pending list. The history closure has another list and is not switched.
            if (page.query.orderType == 1 && rows == &positions)
                items = pending;
            co_return PositionsPanelServices::OrderList{0, {total.value_or(items.size()), items}, QString()};
        };
    };
    PositionsPanelServices services;
    services.holdingOrders = list(&positions, &holdingQueries);
    services.tradeHistory = list(&history, &historyQueries);
    services.spotWallet = []() -> QCoro::Task<ApiBaseResponseModel<WalletDetailVO>> {
        WalletDetailVO wallet;
        wallet.amount = Money(Decimal::fromInt64(1000), Coin::usdt());
        co_return ApiBaseResponseModel<WalletDetailVO>{0, wallet, QString()};
    };
    services.closeOrder = [this](OrderCloseDTO body) {
        // Recorded before the reply begins, so a request that fails or is still waiting is listed
        // too.
        closes.append(body);
        return replyAfter(closeReply);
    };
    services.modifyStops = [this](OrderUpdateDTO body) {
        stopChanges.append(body);
        return replyAfter(stopsReply);
    };
    services.cancelOrder = [this](OrderLimitCancelDTO body) {
        cancels.append(body);
        return replyAfter(cancelReply);
    };
    services.coinType = &coin;
    services.walletType = [] { return WalletTypeEnum::spot; };
    services.marketMenu = &menu;
    services.coinNickname = [](CoinTypeEnum coinType) { return coinType == CoinTypeEnum::usd ? u"USD"_s : u"USDT"_s; };
    services.maker = [] { return PositionsMaker{u"https://maker.test/logo.png"_s, u"Maker"_s}; };
    services.registry = &registry;
    services.syncSubscriptions = [this] { ++syncs; };

    PositionPrompts prompts;
    prompts.ask = [this](PositionDialogRequest request) -> QCoro::Task<std::optional<QStringList>> {
        asked.append(request);
        std::optional<QStringList> answer;
        // With no answer queued the dialog returns nullopt, just like a queued nullopt.
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        co_await Clock::current().delay(std::chrono::milliseconds(0));
        co_return answer;
    };
    prompts.feedback = [this](const QString &title, const QString &message, bool success) {
        feedback.append({title, message, success});
    };
    prompts.errorText = [](const std::exception &error) { return u"failed: "_s + QString::fromUtf8(error.what()); };
    prompts.resultDialog = dialog;
    panel_ = std::make_unique<PositionsPanelState>(std::move(services), std::move(prompts));
    // Attached before start(), so the first loads count too; tests compare against a count taken
    // later.
    repaintWatch_ = panel_->revision().subscribe([this](quint64) { ++repaints; });
    panel_->start();
    settle();
    return *panel_;
}

// Work that waits for a later time is still unfinished on return, until the test advances the
// clock.
void PositionsPanelFixture::run(QCoro::Task<> work)
{
    startDetached(std::move(work), u"positions test step"_s);
    settle();
}

// Reads panel_ directly, so panel() has to be called first; an order not shown gives -1.
qsizetype PositionsPanelFixture::indexOf(const char *orderId) const
{
    const QList<OrderItemDTO> &rows = panel_->orderRows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].orderId == OrderId(QString::fromLatin1(orderId)))
            return i;
    }
    return -1;
}

} // namespace tavrin::test
