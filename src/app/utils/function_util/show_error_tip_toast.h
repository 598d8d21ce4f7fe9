#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace tavrin {

// How long a toast stays when its caller names no duration.
inline constexpr std::chrono::milliseconds kDefaultToastDuration{2000};
// When a toast that found no host is tried again: one frame of a 60 Hz
// screen, on the clock, so the window's next frame is drawn first.
inline constexpr std::chrono::milliseconds kToastRetryDelay{16};

// Shows a short error or tip notice through the AppNotice registered in the
// process's dependency container. Safe to call before the notice host
// exists (during start-up): a toast that cannot be shown is tried once
// more after the next frame (kToastRetryDelay), and when that fails too it
// is logged as a warning and dropped. Never throws.
void showErrorTipToast(const QString &message, std::optional<std::chrono::milliseconds> duration = std::nullopt);

} // namespace tavrin
