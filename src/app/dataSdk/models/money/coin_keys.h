#pragma once

#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"
#include "app/utils/money/coin.h"

#include <QStringView>

namespace tavrin {

// The coin of a CoinTypeEnum code: USD for usd (0), USDT for usdt (100).
// A code this terminal does not know is a coin of its own, named by its
// number ("101"): it keeps that number through a read and a write, and it
// equals neither known coin, so its amounts never add up with theirs.
Coin coinOf(WireEnum<CoinTypeEnum> code);
Coin coinOf(CoinType coin);
// The code a coin is written as: the inverse of coinOf. Throws
// ArgumentError for a coin that no code names (the empty coin).
WireEnum<CoinTypeEnum> coinCodeOf(const Coin &coin);

// The coin keys of the money rows name a coin when they read, and when a
// record is written they agree with each amount that names one; an amount
// in the empty coin names none and leaves the key to the record's own row.

// A record's CoinTypeEnum code under key. An absent or null code names no
// coin (the empty coin).
struct CoinCodeKey {
    QStringView key;

    Coin read(const ModelReader &r) const;
    void settle(ModelWriter &w, const Coin &coin) const;
};

// A record's "is the coin USD" flag under key: true USD, false USDT, as
// the rows built from an order item set it (coin type 0 or not). An absent
// flag names no coin; a coin the flag cannot say is refused when written.
struct UsdFlagKey {
    QStringView key;

    Coin read(const ModelReader &r) const;
    void settle(ModelWriter &w, const Coin &coin) const;
};

// No key: the amount's own key says its coin (a wallet's "usdAmount" and
// "amount"). Reads that coin; an amount in another coin is refused when
// written.
struct KeyedCoin {
    CoinType coin;

    Coin read(const ModelReader &r) const;
    void settle(ModelWriter &w, const Coin &coin) const;
};

// No key, and the record does not say the coin (an order's float frame):
// the amount is read in the empty coin, so it takes the coin of what it is
// added to; whatever coin it holds is written without a key.
struct UnnamedCoin {
    Coin read(const ModelReader &) const { return {}; }
    void settle(ModelWriter &, const Coin &) const {}
};

} // namespace tavrin
