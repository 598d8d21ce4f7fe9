#pragma once

// Event classes that some views listen for but that nothing in the system
// fires: they exist so that those listeners compile, and carry nothing.

#include "app/utils/event_bus/app_event.h"

namespace tavrin {

struct OrderCreateSuccessEvent final : AppEvent {};
struct GroupCreateSuccess final : AppEvent {};
struct StockFrameEvent final : AppEvent {};
struct ForexFrameEvent final : AppEvent {};
struct CryptoFrameEvent final : AppEvent {};
struct SpotDepthFrameEvent final : AppEvent {};
struct IndicesFrameEvent final : AppEvent {};
struct FlashLikeEvent final : AppEvent {};
struct FlashCommentNumberUpdate final : AppEvent {};
struct FlashPostEvent final : AppEvent {};
struct LoggerEvent final : AppEvent {};

} // namespace tavrin
