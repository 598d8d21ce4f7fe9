#pragma once

#include "app/utils/money/money.h"

#include <QByteArrayView>

namespace tavrin::test {

// An amount of the USDT account and of the USD account, from its text.
inline Money usdt(const char *text) { return Money(Decimal::parse(QByteArrayView(text)), Coin::usdt()); }
inline Money usd(const char *text) { return Money(Decimal::parse(QByteArrayView(text)), Coin::usd()); }
// An order's float as its frame gives it: in no coin named.
inline Money orderFloat(const char *text) { return Money(Decimal::parse(QByteArrayView(text)), Coin()); }

} // namespace tavrin::test
