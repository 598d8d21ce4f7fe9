#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The four account-opening dialogs (bank card not bound, account not
// opened, opening failed with a long reason, review pending) and a notice
// pop-up with its banner, laid out side by side on a page.
std::unique_ptr<QWidget> accountAlertsGallery(const ScreenContext &context);

} // namespace tavrin
