#pragma once

#include "app/services/wallet/wallet_balance.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// One figure row of the account risk monitor.
struct RiskLineRow {
    enum class Tone { normal, gain, loss };

    // A desktop source text.
    QString label;
    QString figure;
    std::optional<QString> detail = std::nullopt;
    Tone tone = Tone::normal;

    friend bool operator==(const RiskLineRow &, const RiskLineRow &) = default;
};

// The risk monitor's figures for one wallet: five amount rows, the margin
// usage bar, the floating profit and the margin ratio.
struct RiskMonitorRows {
    // Rows 1-5 above the bar, rows 7-8 below it.
    QList<RiskLineRow> upper;
    QList<RiskLineRow> lower;
    // Used margin over net equity, within 0 and 1 (0 without equity).
    double usage = 0;
    QString usageText;

    // The rows of the balance, amounts followed by a space and the currency.
    static RiskMonitorRows of(const WalletBalance &balance, const QString &currency);
};

} // namespace tavrin
