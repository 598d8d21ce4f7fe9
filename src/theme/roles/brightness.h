#pragma once

namespace tavrin {

// Whether a colour scheme is light or dark. It sits below the scheme so that
// the chart engine and the optimisation surface, which draw without the
// scheme, can pick their role colours by it.
enum class Brightness { light, dark };

} // namespace tavrin
