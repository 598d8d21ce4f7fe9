/*
 * Turns one snapshot of monitor, executor and dashboard state into what the run monitor's header
 * displays. It is a pure mapping apart from calls to the translator: the inputs are read, a new
 * model is filled selector by selector, then the action buttons are appended in display order. A
 * running or starting strategy counts as active, which freezes the account and market choice and
 * swaps start for stop.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_monitor_header_model.h"

namespace tavrin {

QuantMonitorHeaderModel QuantMonitorHeaderModel::of(const QuantMonitorHeaderInputs &in,
                                                   const std::function<QString(const QString &)> &tr)
{
    QuantMonitorHeaderModel made;
    // A width of 799 is compact, 800 is not.
    made.compact = in.width < compactBelow;
    const bool active = in.running || in.starting;

    Selector &account = made.account;
    // Loading wins over an error, and an error over the selection. Switching accounts keeps the
    // text and only adds the spinner.
    if (in.loadingAccounts)
        account.text = tr(QStringLiteral("正在读取账户"));
    else if (in.accountError)
        account.text = tr(QStringLiteral("账户读取失败，点击重试"));
    else
        account.text = in.selectedAccount ? *in.selectedAccount : tr(QStringLiteral("选择账号"));
    account.busy = in.loadingAccounts || in.switching;
    // Shows the error as it came, untranslated. Without an error, a ready account lists its
    // available funds, with "—" if the amount is not known.
    if (in.accountError)
        account.tooltip = *in.accountError;
    else if (in.accountReady)
        account.tooltip = in.selectedAccount.value_or(QString()) + QStringLiteral(" · ") + tr(QStringLiteral("可用资金")) +
                          QLatin1Char(' ') + in.available.value_or(QStringLiteral("—"));
    else
        account.tooltip = tr(QStringLiteral("选择账号"));
    // An account error does not disable the selector, so the retry its text offers stays
    // reachable.
    account.enabled = !in.loadingAccounts && !active;
    for (const QuantMonitorHeaderInputs::Account &each : in.accounts)
        account.options << Option{QString::number(each.coinCode), each.label};
    account.emptyText = tr(in.accountError ? QStringLiteral("账户读取失败，点击重试") : QStringLiteral("暂无可用账户"));

    Selector &strategy = made.strategy;
    strategy.tooltip = tr(QStringLiteral("选择策略"));
    strategy.enabled = in.accountReady && !in.strategies.isEmpty();
    for (const auto &[name, version] : in.strategies)
        strategy.options << Option{name, name + QStringLiteral("  ") + version, name == in.strategyName};
    strategy.text = in.modelSelected ? in.strategyName + QStringLiteral("  ") + in.strategyVersion
                                     : tr(QStringLiteral("选择模型"));

    // productLocked is true by default, so the lock mark also asks for a selected model; otherwise
    // an empty header would look locked.
    const bool locked = in.modelSelected && in.productLocked;
    Selector &market = made.market;
    market.text = tr(in.selectedMarket.value_or(QStringLiteral("选择市场")));
    market.tooltip = in.productError ? *in.productError : market.text;
    market.locked = locked;
    market.enabled = !active && in.modelSelected && !in.productLocked && !in.markets.isEmpty();
    for (const auto &[type, label] : in.markets)
        market.options << Option{QString::number(type), tr(label)};
    market.emptyText = tr(QStringLiteral("暂无可用产品"));

    Selector &ticker = made.ticker;
    // First match wins: loading, error, chosen ticker, the locked model's ticker, then the prompt.
    if (in.productLoading)
        ticker.text = tr(QStringLiteral("正在读取产品"));
    else if (in.productError)
        ticker.text = tr(QStringLiteral("产品读取失败，点击重试"));
    else if (in.detailTicker)
        ticker.text = *in.detailTicker;
    else if (locked)
        ticker.text = in.modelTicker;
    else
        ticker.text = tr(QStringLiteral("选择交易产品"));
    ticker.tooltip = in.productError ? *in.productError : ticker.text;
    ticker.locked = locked;
    // An error enables the menu even for a locked product, because retry must be reachable.
    // Otherwise it takes an unlocked product, a market type and a loaded, non-empty list.
    ticker.enabled = in.modelSelected && (in.productError || (!in.productLocked && in.selectedMarketType &&
                                                              !in.productLoading && !in.tickers.isEmpty()));
    // The value is a marker, not a ticker, so whoever handles a choice must test for retryValue
    // first.
    if (in.productError)
        ticker.options << Option{QString::fromLatin1(retryValue), tr(QStringLiteral("重试"))};
    if (!in.productLocked) {
        for (const QuantMonitorHeaderInputs::Ticker &each : in.tickers)
            ticker.options << Option{each.ticker, each.name.isEmpty() ? each.ticker : each.ticker + QStringLiteral(" · ") + each.name};
    }
    ticker.emptyText = tr(QStringLiteral("暂无可用产品"));

    made.status = tr(in.status);
    made.info = in.symbol + QStringLiteral("   ·   ") + tr(QStringLiteral("周期")) + QLatin1Char(' ') + in.timeframe +
                QStringLiteral("   ·   ") + tr(QStringLiteral("本地运行器"));

    // The flags after the label are enabled, primary, danger and warning. Start needs a model, a
    // ready account, read orders and permission to trade, all together.
    if (active)
        made.actions << ActionButton{Action::stop, tr(QStringLiteral("停止策略")), true, false, true};
    else
        made.actions << ActionButton{Action::start, tr(QStringLiteral("开始策略")),
                                     in.modelSelected && in.accountReady && in.ordersRead && in.canTrade, true, false};
    if (in.pendingIntent && !active) {
        made.actions << ActionButton{Action::resolvePending, tr(QStringLiteral("核对待确认订单")), true, false, false, true};
    }
    // Restart needs a running strategy; one that is still starting does not enable it.
    made.actions << ActionButton{Action::restart, tr(QStringLiteral("重启")), in.running, false, false}
                 << ActionButton{Action::backtest, tr(QStringLiteral("查看回测")), true, false, false}
                 << ActionButton{Action::parameters, tr(QStringLiteral("查看参数")), true, false, false};
    return made;
}

} // namespace tavrin
