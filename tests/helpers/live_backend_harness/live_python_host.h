#pragma once

#include "app/quant/adapters/service/quant_application_service.h"

#include <QString>

#include <memory>

namespace tavrin::test {

// The account's quant host for a live Python run in a test or its child:
// a service over the folder with the real runtime, its environment the
// machine's python3 with the worker and SDK under `assets` (a source
// tree's assets/quant_host), selected and taken as it is.
std::shared_ptr<QuantApplicationService> openLivePythonHost(const QString &folder, const QString &assets);

} // namespace tavrin::test
