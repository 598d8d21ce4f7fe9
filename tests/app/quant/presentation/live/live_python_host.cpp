/*
 * Opens a quant service on a folder, with the real Python runtime and an environment made of the
 * system's python3 and this tree's worker and SDK. The environment record passes through
 * `TreeEnvironment`, which accepts it unchanged, and is selected before the caller gets the
 * service.
 */
#include "live_python_host.h"

#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_environment_operations.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "support/test_support.h"

#include <QDir>

namespace tavrin::test {

namespace {

using namespace Qt::StringLiterals;

// The path climbs out of the test data folder, and `cleanPath` folds the ".." parts away, so the
// environment record holds plain paths.
QString treeAsset(const QString &relative)
{
    return QDir::cleanPath(dataPath(u"../../assets/quant_host/"_s + relative));
}

// The test's interpreter and the SDK of this tree, taken as they are.
class TreeEnvironment final : public QuantEnvironmentOperations {
public:
    // Returns the record it was given, so selecting the environment doesn't depend on what is
    // installed or bundled.
    QCoro::Task<JsonObject> verify(JsonObject environment) override { co_return environment; }
};

} // namespace

std::shared_ptr<QuantApplicationService> openLivePythonHost(const QString &folder)
{
    auto service = QuantApplicationService::create(folder, {.assets = quantHostAssets(),
                                                            .runtime = createQuantPythonRuntime(),
                                                            .environments = std::make_shared<TreeEnvironment>()});
    // `runTask` finishes the selection before the service is returned, so a caller can start a run
    // at once.
    runTask(service->selectEnvironment(JsonObject{{u"kind"_s, "bundled"},
                                                  {u"binding_id"_s, "bundle:test"},
                                                  {u"python"_s, "/usr/bin/python3"},
                                                  {u"python_sha256"_s, QString(64, u'0')},
                                                  {u"worker"_s, treeAsset(u"worker/tavrin_worker.py"_s)},
                                                  {u"sdk_root"_s, treeAsset(u"sdk/src"_s)},
                                                  {u"sdk_files"_s, JsonObject()}}));
    return service;
}

} // namespace tavrin::test
