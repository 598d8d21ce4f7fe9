/*
 * Turns a wallet balance and an optional asset wallet into labelled, formatted texts, grouped into
 * the lists that panels display. The constructor reads the amounts once, and the list methods then
 * only calculate and format from them. Values that arrive as doubles are converted to decimals
 * first, so money arithmetic and formatting work on decimals throughout.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/asset_panel_figures.h"

#include "app/utils/format/decimal_text.h"
#include "app/utils/format/financial_money.h"

#include <QLocale>

#include <cmath>

namespace tavrin {

namespace {

// The number as the server meant it: its shortest text, read exactly.
Decimal shortestDecimal(const std::optional<double> &value)
{
    // A missing, NaN or infinite value gives a default Decimal, as does a text that fails to parse
    // below.
    if (!value || !std::isfinite(*value))
        return Decimal();
    // The shortest form has just enough digits to read back as the same double, so 0.1 becomes
    // "0.1" without the binary tail of its stored value.
    const QString text = QString::number(*value, 'g', QLocale::FloatingPointShortest);
    return Decimal::tryParse(text).value_or(Decimal());
}

QString money(const Decimal &value)
{
    return formatFinancialMoney(value);
}

QString money(const Money &value)
{
    return money(value.amount());
}

// The flag comes before the detail here, but after it in the struct, so a row can set the flag
// without naming a detail.
AssetFigure figure(QString label, QString value, bool positive = true, std::optional<QString> detail = std::nullopt,
                   bool emphasised = false)
{
    return AssetFigure{std::move(label), std::move(value), std::move(detail), positive, emphasised};
}

} // namespace

AssetWalletFigures AssetWalletFigures::of(const std::optional<WalletAssetDetailDTO> &wallet)
{
    AssetWalletFigures figures;
    std::optional<double> rate;
    if (wallet) {
        figures.amount = shortestDecimal(wallet->amount);
        figures.availableAmount = shortestDecimal(wallet->availableAmount);
        figures.investedAmount = shortestDecimal(wallet->investedAmount);
        rate = wallet->intersetRate;
    }
    // This stands outside the check so that the text is filled in without a wallet too. The rate
    // is taken as a percentage already: 3.5 means 3.5%, and nothing multiplies it by 100.
    figures.rateText = decimalFixedText(shortestDecimal(rate), 2) + QLatin1Char('%');
    return figures;
}

AssetPanelFigures::AssetPanelFigures(const WalletBalance &balance,
                                     const std::optional<WalletAssetDetailDTO> &assetWallet, QString coinName)
    : balance_(balance.amount()), available_(balance.feeMarginAmount()), frozen_(balance.freezeAmount()),
      usedMargin_(balance.usedMarginAmount()), net_(balance.netAmount()), floating_(balance.profitFloatAmount()),
      floatingRate_(balance.profitFloatRate()), asset_(AssetWalletFigures::of(assetWallet)),
      coinName_(std::move(coinName))
{
}

QString AssetPanelFigures::signedMoney(const Money &value) const
{
    // Zero gets a plus as well. A negative amount gets no prefix here, its sign being left to the
    // formatter.
    return (value.sign() >= 0 ? QStringLiteral("+") : QString()) + money(value);
}

QString AssetPanelFigures::ratio() const
{
    return decimalFixedText(floatingRate_, 2) + QLatin1Char('%');
}

QList<AssetFigure> AssetPanelFigures::summary() const
{
    // Zero counts as a gain, which keeps the flag in step with the plus sign from signedMoney.
    const bool gain = floating_.sign() >= 0;
    return {figure(QStringLiteral("总净资产"), money(net_), true, std::nullopt, true),
            figure(QStringLiteral("可用资金"), money(available_)),
            figure(QStringLiteral("浮动盈亏"), signedMoney(floating_), gain, ratio()),
            figure(QStringLiteral("占用保证金"), money(usedMargin_))};
}

QList<AssetFigure> AssetPanelFigures::funds() const
{
    return {figure(QStringLiteral("可交易资金"), money(available_)),
            figure(QStringLiteral("可提取资金"), money(balance_ - usedMargin_ - frozen_)),
            figure(QStringLiteral("已投入资金"), money(usedMargin_)),
            figure(QStringLiteral("受限资金"), money(frozen_))};
}

// The flag marks the highlighted row.
QList<AssetFigure> AssetPanelFigures::accounts(const QString &tradingAccountLabel) const
{
    // The leading space separates the amount from the coin name. The first two rows carry this
    // unit; the asset account's amount goes without it.
    const QString unit = QLatin1Char(' ') + coinName_;
    return {figure(coinName_ + QLatin1Char(' ') + tradingAccountLabel, money(balance_) + unit, false),
            figure(QStringLiteral("可用余额"), money(available_) + unit, true),
            figure(QStringLiteral("资产账户"), money(asset_.amount), false)};
}

QList<AssetFigure> AssetPanelFigures::cashTiles() const
{
    return {figure(QStringLiteral("现金余额"), money(balance_)),
            figure(QStringLiteral("浮动盈亏"), signedMoney(floating_)),
            figure(QStringLiteral("资产钱包"), money(asset_.amount)),
            figure(QStringLiteral("资产钱包可用"), money(asset_.availableAmount)),
            figure(QStringLiteral("资产钱包已投入"), money(asset_.investedAmount)),
            figure(QStringLiteral("资产钱包年化"), asset_.rateText)};
}

QList<AssetFigure> AssetPanelFigures::cashRows() const
{
    return {figure(QStringLiteral("冻结资金"), money(frozen_), false),
            figure(QStringLiteral("已用保证金"), money(usedMargin_), false)};
}

QList<AssetFigure> AssetPanelFigures::performance() const
{
    const bool gain = floating_.sign() >= 0;
    // Both rows take their flag from the floating amount, so the ratio is marked as gain or loss
    // together with it, whatever its own sign.
    return {figure(QStringLiteral("当前浮动盈亏"), signedMoney(floating_), gain),
            figure(QStringLiteral("盈亏比例"), ratio(), gain)};
}

} // namespace tavrin
