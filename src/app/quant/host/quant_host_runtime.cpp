/*
 * Defines the virtual destructors of the two runtime interfaces out of line.
 */
#include "app/quant/host/quant_host_runtime.h"

namespace tavrin {

QuantRuntimeSession::~QuantRuntimeSession() = default;

QuantHostRuntime::~QuantHostRuntime() = default;

} // namespace tavrin
