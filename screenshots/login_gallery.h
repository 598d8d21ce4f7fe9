#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The sign-in page as "/login" shows it, wide or compact by the size.
std::unique_ptr<QWidget> loginPageScreen(const ScreenContext &context);
// The sign-in page with the forgotten-password chooser open over it.
std::unique_ptr<QWidget> loginChooserScreen(const ScreenContext &context);
// The sign-up page in the flow dialog over the sign-in page.
std::unique_ptr<QWidget> loginSignupDialogScreen(const ScreenContext &context);

} // namespace tavrin
