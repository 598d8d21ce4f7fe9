#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace tavrin {

// How long a toast stays when its caller names no duration.
inline constexpr std::chrono::milliseconds kDefaultToastDuration{2000};

// Shows a short error or tip notice through the AppNotice registered in the
// process's dependency container. Safe to call before the notice host
// exists (during start-up): a toast that cannot be shown is tried once
// more in the next turn of the event loop, and when that fails too it is
// logged as a warning and dropped. Never throws.
void showErrorTipToast(const QString &message, std::optional<std::chrono::milliseconds> duration = std::nullopt);

} // namespace tavrin
