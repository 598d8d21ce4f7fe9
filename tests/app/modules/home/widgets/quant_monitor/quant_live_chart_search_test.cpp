/*
 * Checks how a list of ticker search results is narrowed to the one product a live chart can show.
 * Candidates are filtered by market when one is given, then matched by ticker, and by symbol only
 * when no ticker fits. The outcome is either a product or an error text for the user.
 */
#include "app/modules/home/widgets/quant_monitor/quant_live_chart_search.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

TickerListItemDTO item(std::optional<qint64> market, std::optional<QString> ticker, std::optional<QString> symbol = std::nullopt)
{
    TickerListItemDTO found;
    // The market goes through the wire number, so a row can carry a number such as 999 that stands
    // for no known market type.
    found.market = wireEnumOf<MarketTypeEnum>(market);
    found.ticker = std::move(ticker);
    found.symbol = std::move(symbol);
    found.pricePrecision = 3;
    return found;
}

TEST(QuantLiveChartMatch, OneItemOfTheMarketByTickerElseBySymbolGivesTheProduct)
{
    const qint64 crypto = value(*marketTypeEnum(MarketType::crypto));
    const qint64 forex = value(*marketTypeEnum(MarketType::forex));
    struct Case {
        // Ambiguity is refused, not settled by order: two tickers that differ only in case give no
        // product. A single match can still be refused, when its market type is unknown or its
        // ticker is empty, since a match by symbol does not supply the missing ticker.
        const char *what;
        QList<TickerListItemDTO> items;
        std::optional<MarketType> market;
        std::optional<QString> ticker; // the product found, or none
        QString error;
    } cases[] = {
        {"the ticker, case ignored", {item(crypto, u"BTCUSDT"_s), item(forex, u"btcusdt"_s)}, MarketType::crypto,
         u"BTCUSDT"_s, {}},
        {"the symbol when no ticker matches", {item(crypto, u"BTC-USDT"_s, u"btcusdt"_s)}, MarketType::crypto,
         u"BTC-USDT"_s, {}},
        {"a ticker match wins over a symbol match", {item(crypto, u"X"_s, u"BTCUSDT"_s), item(crypto, u"BTCUSDT"_s)},
         MarketType::crypto, u"BTCUSDT"_s, {}},
        {"every market without one", {item(forex, u"BTCUSDT"_s)}, std::nullopt, u"BTCUSDT"_s, {}},
        {"two matches", {item(crypto, u"BTCUSDT"_s), item(crypto, u"btcusdt"_s)}, MarketType::crypto, std::nullopt,
         u"请在策略参数中填写完整的产品代码"_s},
        {"another market only", {item(forex, u"BTCUSDT"_s)}, MarketType::crypto, std::nullopt, u"未找到 BTCUSDT 的行情"_s},
        {"an unknown market type", {item(999, u"BTCUSDT"_s)}, std::nullopt, std::nullopt, u"该产品暂未接入实时行情"_s},
        {"a match by symbol without a ticker", {item(crypto, u""_s, u"BTCUSDT"_s)}, MarketType::crypto, std::nullopt,
         u"该产品暂未接入实时行情"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QuantLiveChartMatch match = QuantLiveChartMatch::of(c.items, c.market, u"BTCUSDT"_s);
        // An absent product is compared as an absent ticker, so one check covers both the found
        // and the refused rows.
        EXPECT_EQ(match.product ? std::optional<QString>(match.product->ticker) : std::nullopt, c.ticker);
        EXPECT_EQ(match.error, c.error);
    }
    // The first channel of the item's market type, with its precision.
    const QuantLiveChartMatch crypted = QuantLiveChartMatch::of({item(crypto, u"BTCUSDT"_s)}, std::nullopt, u"BTCUSDT"_s);
    ASSERT_TRUE(crypted.product);
    EXPECT_EQ(crypted.product->channel, MarketType::crypto);
    EXPECT_EQ(crypted.product->pricePrecision, 3);
}

} // namespace
} // namespace tavrin
