#include "app/dataSdk/enums/coin_type.h"

#include "app/utils/container/dependency_container.h"

namespace tavrin {

QString name(CoinType coin, DependencyContainer &container)
{
    if (const auto source = container.tryFind<CoinNicknameSource>())
        return source->getCoinNickname(coinTypeEnum(coin));
    return QStringLiteral("\u2014");
}

QString name(CoinType coin)
{
    return name(coin, DependencyContainer::instance());
}

} // namespace tavrin
