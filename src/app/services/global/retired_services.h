#pragma once

#include <memory>

namespace tavrin {

// The process-wide registry of retired account services: an instance is
// closed and removed once, however many retire functions reach it. The
// registry holds the instances weakly; an entry goes with its instance.
// UI thread only.
class RetiredServices {
public:
    static bool isRetired(const std::shared_ptr<void> &service);
    static void markRetired(const std::shared_ptr<void> &service);

    RetiredServices() = delete;
};

} // namespace tavrin
