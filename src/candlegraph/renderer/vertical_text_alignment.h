#pragma once

namespace tavrin {

// Side of the price-axis labels and of the now-price label. Every value
// after the first counts as the right side.
enum class VerticalTextAlignment { left, right };

} // namespace tavrin
