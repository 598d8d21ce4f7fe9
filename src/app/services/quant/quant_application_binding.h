#pragma once

#include <QCoroTask>

namespace tavrin {

// Installs the quant host of the signed-in account. A sign-in awaits it
// before it commits, so that the account's quant services are in place
// when its pages open. Registered in the dependency container by whoever
// provides the quant host; while none is registered, a sign-in goes on
// without it.
class QuantApplicationBinding {
public:
    virtual ~QuantApplicationBinding() = default;

    // Installs the host for the current account namespace, or keeps the one
    // already installed for it; completes when that step has run.
    virtual QCoro::Task<void> install() = 0;
};

} // namespace tavrin
