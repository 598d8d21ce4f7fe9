#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The account window on its profile and on its two-factor section.
std::unique_ptr<QWidget> accountDialogScreen(const ScreenContext &context);
std::unique_ptr<QWidget> accountTwoFactorScreen(const ScreenContext &context);

} // namespace tavrin
