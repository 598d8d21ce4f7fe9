#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

// Chat texts with links and mention chips (group bubbles and the
// composer), search results with their highlights, and section titles
// with their information icon.
std::unique_ptr<QWidget> textViewsGallery();

} // namespace tavrin
