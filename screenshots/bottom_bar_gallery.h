#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

// The workbench's bottom status bar with live demo indices, its selector
// menu open and the display settings popup at 130 per cent.
std::unique_ptr<QWidget> bottomBarGallery();

} // namespace tavrin
