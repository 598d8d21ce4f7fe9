#pragma once

#include "app/utils/json/json_value.h"

#include <optional>

#include <QString>

namespace tavrin {

class VisualStrategyDocument;

// The backtest record of a demo listing: the draft's composition frozen
// into its run request and run by the engine's own backtest over a fixed
// series of hourly BTC-USDT bars, then made a record for the project text
// as a publication attaches one. Nothing when the draft has no composition
// or the engine refuses it; a record that fails the publication check
// stops the program.
std::optional<JsonObject> demoBacktest(const VisualStrategyDocument &draft, const QString &contents, const QString &name);

} // namespace tavrin
