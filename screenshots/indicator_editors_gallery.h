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
// The chart settings dialog, and the indicator tool strips with their chips
// and settings buttons over a chart.
std::unique_ptr<QWidget> chartSettingsScreen(const ScreenContext &context);
std::unique_ptr<QWidget> chartIndicatorToolsScreen(const ScreenContext &context);

} // namespace tavrin
