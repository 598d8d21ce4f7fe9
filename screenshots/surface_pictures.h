#pragma once

class QWidget;

namespace tavrin {

// The picture of a page once every shown rotatable surface on it shows its
// newest frame (their workers paint off the UI thread), or after 20 s.
QWidget *surfacesSettled(QWidget &shown);

} // namespace tavrin
