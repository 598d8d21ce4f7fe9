#pragma once

#include <QCoroTask>
#include <QString>

namespace tavrin {

// The intensity of the quote-change flash
// ("AppStateStoreKey.marketFlashIntensity"), between 0 and 1, 0.38 by
// default. Readers take it each time they start a flash; nothing is notified.
class MarketFlashSettings {
public:
    static constexpr double defaultIntensity = 0.38;

    static QString storeKey();
    // The stored number clamped to 0..1; the default when nothing or no number is stored.
    static double intensity();
    // intensity / 0.38, clamped to 0..3 (1 at the default).
    static double flashScale();
    // Stores x clamped to 0..1; completes when the store has taken it.
    static QCoro::Task<void> setIntensity(double x);

    MarketFlashSettings() = delete;
};

} // namespace tavrin
