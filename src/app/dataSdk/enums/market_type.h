#pragma once

#include "app/dataSdk/enums/api_enum.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"

namespace tavrin {

// The channels of the realtime market data. Only the seven plain channels
// carry a MarketTypeEnum; the value is the channel's wire key.
enum class MarketType {
    forex,
    forexDepth,
    spot,
    spotDepth,
    crypto,
    cryptoDepth,
    cryptoKline,
    cryptoULine,
    stock,
    stockDepth,
    stockTrade,
    etf,
    etfDepth,
    fund,
    fundDepth,
    indices,
    indicesDepth,
};

struct MarketTypeMember {
    MarketType member;
    QStringView name;
    QStringView value;
    std::optional<MarketTypeEnum> marketTypeEnum;
    std::optional<MarketType> baseType;  // the market family it belongs to (etf and fund under stock)
    std::optional<MarketType> depthType; // its order-book channel
};

template <>
struct EnumTraits<MarketType> {
    using E = MarketType;
    using M = MarketTypeMember;
    using T = MarketTypeEnum;
    static constexpr QStringView typeName = u"MarketType";
    static constexpr bool hasLookup = false;
    static constexpr auto none = std::nullopt;
    static constexpr std::array members{
        M{E::forex, u"forex", u"forex", T::forex, none, E::forexDepth},
        M{E::forexDepth, u"forexDepth", u"forex_depth", none, none, none},
        M{E::spot, u"spot", u"spot", T::spot, none, E::spotDepth},
        M{E::spotDepth, u"spotDepth", u"spot_depth", none, none, none},
        M{E::crypto, u"crypto", u"crypto", T::crypto, none, E::cryptoDepth},
        M{E::cryptoDepth, u"cryptoDepth", u"crypto_depth", none, none, none},
        M{E::cryptoKline, u"cryptoKline", u"crypto_u_kline", none, none, none},
        M{E::cryptoULine, u"cryptoULine", u"CRYPTO_U", none, none, none},
        M{E::stock, u"stock", u"stock", T::stock, none, E::stockDepth},
        M{E::stockDepth, u"stockDepth", u"stock_depth", none, none, none},
        M{E::stockTrade, u"stockTrade", u"stock_trade", none, none, none},
        M{E::etf, u"etf", u"etf", T::etf, E::stock, E::etfDepth},
        M{E::etfDepth, u"etfDepth", u"etf_depth", none, none, none},
        M{E::fund, u"fund", u"fund", T::fund, E::stock, E::fundDepth},
        M{E::fundDepth, u"fundDepth", u"fund_depth", none, none, none},
        M{E::indices, u"indices", u"indices", T::indices, none, E::indicesDepth},
        M{E::indicesDepth, u"indicesDepth", u"indices_depth", none, none, none},
    };
};
static_assert(inDeclarationOrder<MarketType>());

// The channel's wire key ("crypto", "forex_depth").
inline QString wireKey(MarketType channel)
{
    return enumEntry(channel).value.toString();
}

constexpr std::optional<MarketTypeEnum> marketTypeEnum(MarketType channel)
{
    return enumEntry(channel).marketTypeEnum;
}

// Whether a market code is the one the channel carries: false for a
// channel that carries none and for a code this terminal does not know.
constexpr bool carries(MarketType channel, WireEnum<MarketTypeEnum> code)
{
    const std::optional<MarketTypeEnum> own = marketTypeEnum(channel);
    return own && code.is(*own);
}

// The plain channel that carries a market code (etf and fund their own, not
// stock's); none without a code and for a code this terminal does not know.
constexpr std::optional<MarketType> channelOf(std::optional<WireEnum<MarketTypeEnum>> code)
{
    const std::optional<MarketTypeEnum> member = code ? code->member() : std::nullopt;
    if (!member)
        return std::nullopt;
    for (const MarketTypeMember &entry : EnumTraits<MarketType>::members) {
        if (entry.marketTypeEnum == member)
            return entry.member;
    }
    return std::nullopt;
}

constexpr std::optional<MarketType> baseType(MarketType channel)
{
    return enumEntry(channel).baseType;
}

constexpr std::optional<MarketType> depthType(MarketType channel)
{
    return enumEntry(channel).depthType;
}

} // namespace tavrin
