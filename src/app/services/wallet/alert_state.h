#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// How the tip of an account-opening dialog is drawn.
enum class AlertTipStyle {
    // The body text style (also when a dialog names none).
    body,
    // The large body style in the error colour: a refusal the user must read.
    largeBodyError,
};

// What one account-opening dialog shows: the tip first, then the subtitle
// in the title style when there is one, then, when there is a label, a
// full-width button that runs onConfirm.
struct AlertState {
    QString tip;
    std::optional<QString> buttonText;
    std::function<void()> onConfirm;
    std::optional<QString> subtitle;
    std::optional<AlertTipStyle> tipStyle;
};

} // namespace tavrin
