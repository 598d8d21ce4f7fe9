#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {

// The workbench on its assets destination, signed in to the local back end
// as the demo account, in each section once its loads have come: the
// overview, all positions, the funds history, and the close dialog opened
// from a position's "平仓" cell.
std::unique_ptr<QWidget> assetsDestinationOverviewScreen(const ScreenContext &context);
std::unique_ptr<QWidget> assetsDestinationPositionsScreen(const ScreenContext &context);
std::unique_ptr<QWidget> assetsDestinationHistoryScreen(const ScreenContext &context);
std::unique_ptr<QWidget> assetsDestinationCloseDialogScreen(const ScreenContext &context);
// The destination while its loads are in flight, and after they failed.
std::unique_ptr<QWidget> assetsDestinationLoadingScreen(const ScreenContext &context);
std::unique_ptr<QWidget> assetsDestinationFailedScreen(const ScreenContext &context);
std::unique_ptr<QWidget> assetsPositionsLoadingScreen(const ScreenContext &context);
std::unique_ptr<QWidget> assetsPositionsFailedScreen(const ScreenContext &context);
// Waits, once the screen is shown, until its loads have come.
QWidget *assetsDestinationPicture(QWidget &shown);

} // namespace tavrin
