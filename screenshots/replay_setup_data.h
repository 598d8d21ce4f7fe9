#pragma once

#include <QString>

namespace tavrin {

// The data of the replay set-up's pictures and benchmark: 60 BTC-USDT
// one-minute bars from 2026-01-01T00:00:00Z (closes 100 to 106, in turn)
// written as a CSV file, and the import settings of that file (whole
// units, a one-hour session).
void writeReplaySetupBars(const QString &path);
QString replaySetupBarsSettings();

} // namespace tavrin
