#pragma once

#include <memory>

class QWidget;

namespace tavrin {

// The shared market views fed from the local back end's demo venue: the
// depth table and the live price views of a few instruments after some
// steps of the price walk, each as its depth and quote frames give it.
std::unique_ptr<QWidget> marketViewsGallery();

} // namespace tavrin
