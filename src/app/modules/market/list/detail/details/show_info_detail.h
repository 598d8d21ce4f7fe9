#pragma once

class QWidget;

namespace tavrin {

class InfoDetailCard;

// Shows an explanatory card centred over the context's window behind the
// dimming barrier; a tap outside the card or Escape closes it. The overlay
// takes the card; it returns at once.
void showInfoDetail(QWidget *context, InfoDetailCard *card);

} // namespace tavrin
