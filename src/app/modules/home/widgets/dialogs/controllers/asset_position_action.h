#pragma once

#include <QString>

namespace tavrin {

// What the position dialog does to one open position.
enum class AssetPositionAction {
    close,      // close a quantity of the position
    takeProfit, // set or clear the take-profit price
    stopLoss,   // set or clear the stop-loss price
};

// The dialog's source texts for one action (shown through the desktop
// catalogue).
struct AssetPositionActionTexts {
    QString title;
    QString label;
    QString confirm;
    QString success;
    // Shown when the typed value is refused.
    QString invalid;
    // Shown when the server refuses without a message of its own.
    QString notAccepted;

    static AssetPositionActionTexts of(AssetPositionAction action);
};

} // namespace tavrin
