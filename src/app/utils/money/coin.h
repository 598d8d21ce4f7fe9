#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The currency an amount is counted in, by its code ("USD", "USDT").
class Coin : public TypedId<Coin> {
public:
    using TypedId::TypedId;

    static Coin usd() { return Coin(QStringLiteral("USD")); }
    static Coin usdt() { return Coin(QStringLiteral("USDT")); }

    const QString &code() const noexcept { return text(); }
};

} // namespace tavrin
