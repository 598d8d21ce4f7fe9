#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The top bar of the workbench over an empty page, signed in and connected,
// its account menu open.
std::unique_ptr<QWidget> topBarGallery(const ScreenContext &context);

} // namespace tavrin
