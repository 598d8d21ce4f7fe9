#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The news feed of the desktop over the local back end's articles, the
// demo user signed in, the first article open in the reading pane.
std::unique_ptr<QWidget> newsPageScreen(const ScreenContext &context);

} // namespace tavrin
