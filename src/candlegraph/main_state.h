#pragma once

namespace tavrin {

// The overlay of the main pane.
enum class MainState { MA, BOLL, NONE };

} // namespace tavrin
