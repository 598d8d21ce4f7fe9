#pragma once

#include <QString>

namespace tavrin {

// The words of the compact cash-state format, shared by its writer and its
// reader so that both spell the stored form the same way.
struct QuantCashDeltaKeys {
    static inline const QString format = QStringLiteral("tavrin.quant.cash-state-delta/1");
    static inline const QString checkpoint = QStringLiteral("checkpoint");
    static inline const QString delta = QStringLiteral("delta");
    static inline const QString baseRevision = QStringLiteral("base_revision");
    static inline const QString set = QStringLiteral("set");
    static inline const QString remove = QStringLiteral("remove");
    static inline const QString histories = QStringLiteral("histories");
    static inline const QString length = QStringLiteral("length");
    static inline const QString changes = QStringLiteral("changes");
};

} // namespace tavrin
