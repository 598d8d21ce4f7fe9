#include "backend/endpoints/app/fund_endpoints.h"

#include "backend/demo/backend_state.h"
#include "backend/server/app_page.h"
#include "backend/server/app_routes.h"

#include <algorithm>

namespace tavrin {

namespace {

// The asset wallets carry floating-point amounts on the wire; these are
// fixed figures, written as JSON numbers.
JsonObject assetWallet(const char *id, const char *account, const char *amount, const char *invested,
                       const char *available, const char *rate)
{
    const auto number = [](const char *text) { return JsonValue(*JsonNumber::fromText(QByteArrayView(text))); };
    JsonObject wallet;
    wallet.append(QStringLiteral("id"), QString::fromLatin1(id));
    wallet.append(QStringLiteral("accountNumber"), QString::fromLatin1(account));
    wallet.append(QStringLiteral("amount"), number(amount));
    wallet.append(QStringLiteral("investedAmount"), number(invested));
    wallet.append(QStringLiteral("availableAmount"), number(available));
    wallet.append(QStringLiteral("intersetRate"), number(rate));
    return wallet;
}

// The ledger records that TransferQueryDTO selects, newest first.
QList<const DemoWalletRecord *> records(const DemoTradingAccount &trading, const RequestFields &query)
{
    const std::optional<qint64> type = query.integer(u"type");
    const std::optional<qint64> coinType = query.integer(u"coinType");
    const std::optional<qint64> walletType = query.integer(u"walletType");
    const std::optional<qint64> start = query.epochMs(u"startTime");
    const std::optional<qint64> end = query.epochMs(u"endTime");
    QList<const DemoWalletRecord *> found;
    for (const DemoWalletRecord &record : trading.records()) {
        if ((!type || record.type == *type) && (!coinType || record.coinType == *coinType)
            && (!walletType || record.walletType == *walletType) && (!start || record.gmtCreate >= *start)
            && (!end || record.gmtCreate <= *end))
            found.append(&record);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const DemoWalletRecord *a, const DemoWalletRecord *b) { return a->gmtCreate > b->gmtCreate; });
    return found;
}

JsonValue walletRecords(const AppCall &call)
{
    const AppPage page = AppPage::read(call);
    const QList<const DemoWalletRecord *> found = records(call.trading(), page.queryFields());
    return page.of(qint64(found.size()), [&](qint64 i) { return JsonValue(found.at(i)->toJson()); });
}

JsonValue walletRecordStat(const AppCall &call)
{
    Decimal total;
    for (const DemoWalletRecord *record : records(call.trading(), call.body()))
        total = total + record->amount;
    return JsonObject{{QStringLiteral("totalProfile"), total.toString()}};
}

JsonValue transferOrders(const AppCall &call)
{
    const AppPage page = AppPage::read(call);
    const RequestFields query = page.queryFields();
    const std::optional<qint64> coinType = query.integer(u"coinType");
    const std::optional<bool> inPending = query.boolean(u"inPending");
    const std::optional<qint64> type = query.integer(u"type");
    JsonArray items;
    const QList<DemoTransfer> &transfers = call.trading().transfers();
    for (auto it = transfers.rbegin(); it != transfers.rend(); ++it) {
        const bool pending = it->status == 0;
        if ((!coinType || it->coinType == *coinType) && (!inPending || pending == *inPending)
            && (!type || it->type == *type))
            items.append(it->toJson());
    }
    return page.of(items);
}

} // namespace

void FundEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    AppRoutes app(routes, state);
    app.signedIn(QStringLiteral("fund/get-spot-wallet"),
                 [](const AppCall &call) { return call.trading().spotWalletJson(); });
    app.signedIn(QStringLiteral("fund/get-asset-wallet"), [](const AppCall &) {
        return JsonObject{
            {QStringLiteral("usd"), assetWallet("AW-USD-1", "A100001-USD", "2000.0", "1500.0", "500.0", "0.035")},
            {QStringLiteral("usdt"), assetWallet("AW-USDT-1", "A100001-USDT", "3000.0", "2500.0", "500.0", "0.04")}};
    });
    app.signedIn(QStringLiteral("fund/get-wallet-record"), walletRecords);
    app.signedIn(QStringLiteral("fund/get-wallet-record-stat"), walletRecordStat);
    app.signedIn(QStringLiteral("fund/get-my-spot-order-list"), transferOrders);
}

} // namespace tavrin
