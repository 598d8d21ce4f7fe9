#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The debug console signed out (its first tab, and the WebSocket tab with
// nobody signed in), signed in (the WebSocket tab of a service that has
// just started, from its top and at its test buttons), and the password
// dialog.
std::unique_ptr<QWidget> debugConsoleGallery(const ScreenContext &context);

} // namespace tavrin
