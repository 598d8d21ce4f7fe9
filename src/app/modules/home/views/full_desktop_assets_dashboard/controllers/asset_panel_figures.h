#pragma once

#include "app/dataSdk/models/wallet/wallet_asset_detail_dto.h"
#include "app/services/wallet/wallet_balance.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// One figure of an asset panel: a label (a catalogue text) and its value
// text, with the sign colour it carries.
struct AssetFigure {
    QString label;
    QString value;
    std::optional<QString> detail;
    // Green when set, red when not; emphasised figures are not tinted.
    bool positive = true;
    bool emphasised = false;

    friend bool operator==(const AssetFigure &, const AssetFigure &) = default;
};

// The asset wallet's amounts as exact decimals, read once from their
// shortest text; an absent wallet, value or a non-finite number is zero.
struct AssetWalletFigures {
    Decimal amount;
    Decimal availableAmount;
    Decimal investedAmount;
    // The annual rate with two decimals and "%".
    QString rateText;

    static AssetWalletFigures of(const std::optional<WalletAssetDetailDTO> &wallet);
};

// The texts of the asset panels over the wallet service's balances of the
// selected coin and the asset wallet.
class AssetPanelFigures {
public:
    AssetPanelFigures(const WalletBalance &balance, const std::optional<WalletAssetDetailDTO> &assetWallet,
                      QString coinName);

    // "总净资产" (twice as wide), "可用资金", "浮动盈亏", "占用保证金".
    QList<AssetFigure> summary() const;
    // "可交易资金", "可提取资金", "已投入资金", "受限资金".
    QList<AssetFigure> funds() const;
    // The trading account, its available balance and the asset account.
    QList<AssetFigure> accounts(const QString &tradingAccountLabel) const;
    // Three rows of two small tiles, then "冻结资金" and "已用保证金".
    QList<AssetFigure> cashTiles() const;
    QList<AssetFigure> cashRows() const;
    // "当前浮动盈亏" and "盈亏比例".
    QList<AssetFigure> performance() const;

private:
    QString signedMoney(const Money &value) const;
    QString ratio() const;

    Money balance_;
    Money available_;
    Money frozen_;
    Money usedMargin_;
    Money net_;
    Money floating_;
    Decimal floatingRate_;
    AssetWalletFigures asset_;
    QString coinName_;
};

} // namespace tavrin
