#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

// The shared containers, the message menu, the label-value rows and the
// bullet lists with demo data, side by side.
std::unique_ptr<QWidget> buildRowsGallery();

} // namespace tavrin
