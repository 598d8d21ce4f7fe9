#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// The markets a broker offers, read from its market menu. Market types are
// held by the wire keys of their plain channels ("stock", "forex", "spot",
// "crypto", "indices", "fund", "etf"), always in that order whatever the
// order of the menu.
class BrokerMarketAccess {
public:
    // Menu names are compared trimmed and lower-cased; names outside the
    // seven are ignored, a repeated name counts once; an absent menu offers
    // nothing.
    explicit BrokerMarketAccess(const std::optional<QStringList> &marketNames);

    const QStringList &marketTypes() const noexcept { return marketTypes_; }

    // Whether the market type with this wire key is offered.
    bool allows(const QString &marketTypeKey) const;
    // Whether an offered market carries this numeric market id (forex 0,
    // spot 1, crypto 2, stock 3, etf 4, fund 5, indices 6); false when absent.
    bool allowsMarketId(std::optional<int> marketId) const;

private:
    QStringList marketTypes_;
};

} // namespace tavrin
