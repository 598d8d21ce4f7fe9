#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The reward cards mid-roll over a page, and the permission tips dialog.
std::unique_ptr<QWidget> rewardsGallery(const ScreenContext &context);

} // namespace tavrin
