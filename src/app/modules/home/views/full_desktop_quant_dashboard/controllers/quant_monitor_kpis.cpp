/*
 * Maps the selected account's figures to a fixed row of tiles, each with the same caption and a
 * formatted amount; missing figures are handed to the formatter as they are.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_monitor_kpis.h"

#include "app/utils/format/financial_money.h"

namespace tavrin {

QList<QuantMonitorKpis::Tile> QuantMonitorKpis::tiles(const Figures &figures)
{
    const QString caption = figures.account.value_or(QStringLiteral("选择账号"));
    // Profit above zero is a gain and below zero a loss, so -12.5 gets the loss tone. Zero and a
    // missing figure both keep the primary tone.
    Tone floatingTone = Tone::primary;
    if (figures.floating && *figures.floating > Decimal())
        floatingTone = Tone::gain;
    else if (figures.floating && *figures.floating < Decimal())
        floatingTone = Tone::loss;
    return {
        {QStringLiteral("账户余额"), formatFinancialMoney(figures.balance), caption, Tone::primary, Icon::dashboardWallet},
        {QStringLiteral("账户净值"), formatFinancialMoney(figures.equity), caption, Tone::primary, Icon::bank},
        {QStringLiteral("可用资金"), formatFinancialMoney(figures.available), caption, Tone::primary, Icon::payments},
        {QStringLiteral("浮动盈亏"), formatFinancialMoney(figures.floating, true), caption, floatingTone, Icon::trendingUp},
        {QStringLiteral("占用保证金"), formatFinancialMoney(figures.margin), caption, Tone::primary, Icon::dashboardLock},
        {QStringLiteral("冻结资金"), formatFinancialMoney(figures.frozen), caption, Tone::primary, Icon::snowflake},
    };
}

} // namespace tavrin
