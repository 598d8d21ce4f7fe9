#pragma once

#include "app/services/wallet/wallet_balance.h"

#include <QString>

#include <gmpxx.h>

namespace tavrin {

// The texts and sizes of the trade page's figures, from the wallet's
// balances: every amount exact, only the margin ratio rounded.
struct TradeFigures {
    // The portfolio rail's width in the desktop workspace.
    static int railWidth(int availableWidth) { return availableWidth >= 1480 ? 368 : 336; }
    // The margin ratio without decimals (half up) and "%".
    static QString marginRateText(const mpq_class &rate);
    // The floating profit: the amount text, "+" before a gain.
    static QString signedAmount(const Decimal &value);
    // The floating profit rate: two decimals and "%", "+" before a gain.
    static QString rateText(const Decimal &rate);
};

} // namespace tavrin
