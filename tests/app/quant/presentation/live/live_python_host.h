#pragma once

#include "app/quant/adapters/service/quant_application_service.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <memory>

namespace tavrin::test {

// The account's quant host for a live Python run in a test: a service over
// the folder with the real runtime, its environment the test's python3
// with the worker and SDK of this tree, selected and verified.
std::shared_ptr<QuantApplicationService> openLivePythonHost(const QString &folder);

} // namespace tavrin::test
