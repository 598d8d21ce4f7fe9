#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "app/utils/clock/timer.h"

namespace tavrin {

// Readies each font for the characters of the sample: their advances and
// their pictures on clear and on opaque ground, through the fallback fonts
// where a font lacks them. Measuring or drawing a character in a font for
// the first time in a process is many times dearer than after, so a screen
// readies its fonts at idle before its first showing.
void readyFontsFor(const QString &sample, const QList<QFont> &fonts);

// The application's font at a pixel size and weight, as a style sheet that
// sets only those resolves it.
QFont applicationFontAt(int pixelSize, int weight);

// Runs `step` once an event-loop turn on the clock service until it
// answers false, unless `ready` already holds or a turn is pending in
// `pending` (which cancels the rest when its owner goes).
void prepareTurnByTurn(Timer &pending, bool (*ready)(), bool (*step)());
// The same for one owner's own steps: `step` runs once a turn until it
// answers false; the owner keeps `pending`, so its going cancels the rest.
void prepareTurnByTurn(Timer &pending, std::function<bool()> step);

// The characters of the texts, each once, without spaces.
QString distinctCharacters(const QStringList &texts);

} // namespace tavrin
