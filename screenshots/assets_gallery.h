#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {

// How many of the back end's wallet float frames a picture of the equity
// trend waits for: a point a second.
constexpr int pictureFloats = 10;

// Runs the event loop until done answers true or the limit passes.
void pumpAssetsUntil(const std::function<bool()> &done, int limitMs = 10000);

// The asset panels over the demo account's wallet from the local back end:
// the section bar, the summary, quick actions, the equity trend after live
// float pushes, both distribution rings, and the funds, account, cash and
// performance panels.
std::unique_ptr<QWidget> assetsPanelsScreen(const ScreenContext &context);

// The funds history of the demo account's year of ledger, scrolled to the
// middle of its loaded pages.
std::unique_ptr<QWidget> assetsFundsHistoryScreen(const ScreenContext &context);

// The funds history filtered to a record type the ledger holds none of.
std::unique_ptr<QWidget> assetsFundsHistoryEmptyScreen(const ScreenContext &context);

} // namespace tavrin
