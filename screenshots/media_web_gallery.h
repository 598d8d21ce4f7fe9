#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The in-app web page on a loopback page and after a refused launch, the
// media grid, a photo and a
// frame of a playing video, side by side.
std::unique_ptr<QWidget> mediaWebGallery(const ScreenContext &context);

} // namespace tavrin
