#pragma once

#include <cstddef>
#include <functional>

namespace tavrin {

// Runs work(chunk) once for every chunk in [0, chunks), on the global
// thread pool's threads that are free now beside the caller's, and returns
// when all are done. A busy pool leaves the work to the caller's thread
// rather than making it wait for a turn. The first exception a chunk
// throws is thrown here once every chunk has ended (the chunks after it
// still run: each stands alone).
void quantRunChunksOnFreeThreads(std::size_t chunks, const std::function<void(std::size_t chunk)> &work);

} // namespace tavrin
