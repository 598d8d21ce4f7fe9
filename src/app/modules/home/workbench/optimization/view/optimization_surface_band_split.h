#pragma once

#include <vector>

namespace tavrin {

// Where the bands of a picture part, so that the band with the most work
// does not keep the picture waiting: the device rows at which each band
// begins, and the end, given the work each row holds. Each band takes an
// even share of the work, and at least one row; with no work at all the
// bands are even.
std::vector<int> optimizationSurfaceBandEdges(const std::vector<double> &rowWork, int bands);

} // namespace tavrin
