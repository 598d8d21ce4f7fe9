#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

// The desktop settings frame: a security page in the shell with its side
// panel and panels of action tiles (an accent row, trailing switches and
// forward arrows).
std::unique_ptr<QWidget> settingsFrameGallery();

// The compact settings cards at the design size beside the desktop
// confirmation dialog over a scrim.
std::unique_ptr<QWidget> settingsCardsGallery();

} // namespace tavrin
