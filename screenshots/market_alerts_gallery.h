#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

// The standing notices of markets and the account: the identity-
// verification bar across the page, the desktop market-closed banners
// (a period with a close button, an empty and a blank notice without one,
// a long period), the compact cards in a phone-wide column, and the inline
// account tips in each state the wallet card and the progress page show.
std::unique_ptr<QWidget> marketAlertsGallery();

} // namespace tavrin
