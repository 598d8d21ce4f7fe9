#include "app/dataSdk/enums/instrument_key.h"

#include <QHash>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(InstrumentKey, OneTextFormAndEqualityOfBothParts)
{
    const InstrumentKey ether{MarketType::crypto, QStringLiteral("ETH/USDT")};
    EXPECT_EQ(ether.text(), QStringLiteral("crypto-ETH/USDT"));
    EXPECT_EQ((InstrumentKey{MarketType::forexDepth, QStringLiteral("EURUSD")}).text(), QStringLiteral("forex_depth-EURUSD"));
    EXPECT_NE(ether, (InstrumentKey{MarketType::spot, QStringLiteral("ETH/USDT")}));
    EXPECT_NE(ether, (InstrumentKey{MarketType::crypto, QStringLiteral("BTC/USDT")}));
    QHash<InstrumentKey, int> keys;
    keys.insert(ether, 1);
    EXPECT_EQ(keys.value(InstrumentKey{MarketType::crypto, QStringLiteral("ETH/USDT")}), 1);
}

} // namespace
} // namespace tavrin
