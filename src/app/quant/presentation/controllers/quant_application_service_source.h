#pragma once

#include <memory>

namespace tavrin {

class QuantApplicationService;

// A screen service that also runs backtests: the replay workflow is bound
// only to such a service.
class QuantApplicationServiceSource {
public:
    virtual ~QuantApplicationServiceSource() = default;
    virtual std::shared_ptr<QuantApplicationService> applicationService() const = 0;
};

} // namespace tavrin
