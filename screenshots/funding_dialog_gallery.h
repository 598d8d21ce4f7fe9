#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The deposit dialog over a page: the broker's funding page of the local
// back end in the embedded web view, or (configured) the notice that the
// broker has no funding page.
std::unique_ptr<QWidget> fundingDialogGallery(const ScreenContext &context);
std::unique_ptr<QWidget> fundingDialogMissingGallery(const ScreenContext &context);

} // namespace tavrin
