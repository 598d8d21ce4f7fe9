#pragma once

#include "app/utils/reactive/observable.h"

#include <QCoroTask>
#include <QString>

namespace tavrin {

// The text scale of the desktop shell ("desktop.display.textScale"),
// between 0.8 and 1.6, 1.0 by default.
class DesktopDisplaySettings {
public:
    static constexpr double minTextScale = 0.8;
    static constexpr double maxTextScale = 1.6;
    static constexpr double defaultTextScale = 1.0;

    static QString storeKey();
    // Process-wide; read from the process-wide store on first use (a
    // stored value that is not a number throws FormatException there).
    static const Observable<double> &textScale();
    // Clamps x, tells the listeners at once, and completes when the store
    // has taken it.
    static QCoro::Task<void> setTextScale(double x);

    // Forgets the value, so that the next use reads the store again (tests).
    static void resetForTesting();

    DesktopDisplaySettings() = delete;
};

} // namespace tavrin
