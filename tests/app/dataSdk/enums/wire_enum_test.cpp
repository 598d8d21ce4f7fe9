#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/dataSdk/enums/order_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(WireEnum, KnownCodesDecodeAndUnknownOnesKeepTheirNumber)
{
    const WireEnum<CoinTypeEnum> usdt(100);
    EXPECT_EQ(usdt.member(), CoinTypeEnum::usdt);
    EXPECT_TRUE(usdt.is(CoinTypeEnum::usdt));
    EXPECT_EQ(usdt, CoinTypeEnum::usdt);
    EXPECT_EQ(WireEnum<CoinTypeEnum>(CoinTypeEnum::usd).wire(), 0);

    // 1 is no coin code: nothing to show but the number stays for the writer.
    const WireEnum<CoinTypeEnum> unknown(1);
    EXPECT_FALSE(unknown.isKnown());
    EXPECT_EQ(unknown.member(), std::nullopt);
    EXPECT_EQ(unknown.wire(), 1);
    EXPECT_FALSE(unknown.is(CoinTypeEnum::usd));

    // An enum without a getByValue of its own still decodes.
    EXPECT_EQ(WireEnum<OrderTypeEnum>(1).member(), OrderTypeEnum::limit);

    const std::optional<WireEnum<CoinTypeEnum>> none;
    EXPECT_FALSE(holds(none, CoinTypeEnum::usd));
    EXPECT_EQ(memberOf(none), std::nullopt);
    EXPECT_EQ(wireOf(wireEnumOf<CoinTypeEnum>(std::optional<qint64>(100))), 100);
}

} // namespace
} // namespace tavrin
