#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The home page's faces and the desktop dialog, with fixed demo values.
std::unique_ptr<QWidget> desktopDialogScreen(const ScreenContext &context);
std::unique_ptr<QWidget> standardShellScreen(const ScreenContext &context);
std::unique_ptr<QWidget> compactHomeScreen(const ScreenContext &context);
std::unique_ptr<QWidget> fullDesktopHomeScreen(const ScreenContext &context);

} // namespace tavrin
