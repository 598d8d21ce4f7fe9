/*
 * Compares a live run's account monitor and a fetched ticker detail with the wallet, coin, ticker
 * and market stored in the run, and does the fetching itself. `tickerDetail` hands the answer back
 * without looking at its code; `requireDetail` is the step that turns an unfit answer into an
 * exception.
 */
#include "app/quant/presentation/live/quant_live_account_reads.h"

#include "app/quant/presentation/live/quant_live_run.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace QuantLiveAccountReads {

bool accountLeft(const QuantLiveRun &run)
{
    const QuantLiveAccountMonitor &account = run.accountMonitor;
    return account.inactive() || !account.selectedLabel() || !account.hasWallet() || account.switching()
           || account.error() || account.walletNumber() != run.walletNumber || account.coin() != run.coin;
}

bool ordersSettled(const QuantLiveRun &run)
{
    return !run.accountMonitor.ordersLoading() && !run.accountMonitor.ordersError();
}

QCoro::Task<ApiBaseResponseModel<TickerDetailDTO>> tickerDetail(std::shared_ptr<ApiProvider> api, QString ticker,
                                                                 qint64 market)
{
    TickerDTO body;
    body.ticker = ticker;
    body.market = WireEnum<MarketTypeEnum>(market);
    // A lambda coroutine reads its captures from the closure object, so the closure must outlive
    // the call; it is moved into the helper, not left as a local reference.
    auto read = [api, body]() -> QCoro::Task<ApiBaseResponseModel<TickerDetailDTO>> {
        auto call = api->marketGetTickerDetail(body);
        co_return co_await std::move(call);
    };
    auto silent = HttpUtil::runWithSilentErrors(std::move(read));
    co_return co_await std::move(silent);
}

void requireDetail(const QuantLiveRun &run, const ApiBaseResponseModel<TickerDetailDTO> &answer, bool protectionOnly,
                   const QString &text)
{
    const TickerDetailDTO &detail = answer.data;
    // An answer without a market type passes; only one that is present and different counts as
    // another market.
    const bool otherMarket = detail.marketType && *detail.marketType != run.market;
    const bool orderable = protectionOnly || detail.canOrder == true;
    if (answer.code != 0 || detail.ticker != run.ticker || otherMarket || !orderable)
        throw StateError(text);
}

} // namespace QuantLiveAccountReads

} // namespace tavrin
