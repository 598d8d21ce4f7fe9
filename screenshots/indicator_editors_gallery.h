#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The indicator parameter dialogs and the indicator picker with the
// overlay section, over fixed demo values and a fixed engine catalogue.
std::unique_ptr<QWidget> macdEditorScreen(const ScreenContext &context);
std::unique_ptr<QWidget> oscillatorEditorScreen(const ScreenContext &context);
std::unique_ptr<QWidget> overlayEditorScreen(const ScreenContext &context);
std::unique_ptr<QWidget> rsiParametersScreen(const ScreenContext &context);
std::unique_ptr<QWidget> indicatorPickerScreen(const ScreenContext &context);

} // namespace tavrin
