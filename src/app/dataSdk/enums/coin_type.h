#pragma once

#include "app/dataSdk/enums/api_enum.h"
#include "app/dataSdk/enums/coin_type_enum.h"

namespace tavrin {

class DependencyContainer;

// The currency that the personal page shows and lets the user choose. It
// lists usdt first, while CoinTypeEnum lists usd first.
enum class CoinType { usdt, usd };

struct CoinTypeMember {
    CoinType member;
    QStringView name;
    CoinTypeEnum coinTypeEnum;
};

template <>
struct EnumTraits<CoinType> {
    static constexpr QStringView typeName = u"CoinType";
    static constexpr bool hasLookup = false;
    static constexpr std::array members{
        CoinTypeMember{CoinType::usdt, u"usdt", CoinTypeEnum::usdt},
        CoinTypeMember{CoinType::usd, u"usd", CoinTypeEnum::usd},
    };
};
static_assert(inDeclarationOrder<CoinType>());

constexpr CoinTypeEnum coinTypeEnum(CoinType coin)
{
    return enumEntry(coin).coinTypeEnum;
}

// Both currencies show the same glyph.
constexpr QStringView icon(CoinType)
{
    return u"\U0001F4B1";
}

// Where the display names of the currencies come from: the page service,
// which knows the supported coins, registers itself in the dependency
// container under this interface.
class CoinNicknameSource {
public:
    virtual ~CoinNicknameSource() = default;
    virtual QString getCoinNickname(CoinTypeEnum coin) const = 0;
};

// The currency's display name, in place of the member's plain name: the
// registered source's nickname of its CoinTypeEnum, or "—" when no source
// is registered.
QString name(CoinType coin, DependencyContainer &container);
QString name(CoinType coin);

} // namespace tavrin
