#pragma once

#include "theme/icon.h"

#include <QLabel>
#include <QPushButton>

#include <functional>

class QLayout;

namespace tavrin {

// The replay's action button: primary (the filled action colour) or
// secondary (outlined), the text through the catalogue; without a callback
// it is disabled.
QPushButton *replayActionButton(Icon glyph, const QString &label, std::function<void()> onPressed,
                                bool primary, QWidget *parent);
// A small bordered, rounded box holding one short text.
QLabel *replayChip(const QString &text, QWidget *parent);
// One line of small secondary text, cut with an ellipsis.
QWidget *replayTinyLabel(const QString &text, QWidget *parent, bool end = false);
// A text in the secondary colour at the given size (plain text).
QLabel *replayMutedText(const QString &text, QWidget *parent, int px = 11);
// A centred secondary text filling its place.
QWidget *replayCentredText(const QString &text, QWidget *parent, const QString &key = {});

// Takes every item out of the layout; its widgets hide at once and are
// deleted on the next turn of the event loop (a click may still be on its
// way to one of them).
void replayEmptyLayout(QLayout &layout);

// The scroll areas below the root draw on their panel, not on the window
// colour.
void replayClearScrollBackgrounds(QWidget &root);

} // namespace tavrin
