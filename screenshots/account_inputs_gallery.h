#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

struct ScreenContext;

// The account inputs on the desktop backdrop: both login-type switches
// with the account field of each type, the password field hidden and
// shown, the coin switches on a wallet card, the coin icons with and
// without a picture, and the country and city sheets open.
std::unique_ptr<QWidget> accountInputsGallery(const ScreenContext &context);

} // namespace tavrin
