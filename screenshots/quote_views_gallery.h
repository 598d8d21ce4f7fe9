#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

// The quote views of the workbench: price ladders with an order book, with
// a price history and without data, and a time-and-sales list, fed through
// the event bus as the live feed feeds them.
std::unique_ptr<QWidget> quoteViewsGallery();

} // namespace tavrin
