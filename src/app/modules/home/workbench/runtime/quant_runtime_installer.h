#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tavrin {

// Installs the app-private Python runtime in the support folder's
// "QuantRuntime" from the bundle's built-in runtime: an environment with a
// link to the bundle's interpreter, a path file that puts our SDK on its
// module path (also for isolated interpreters that skip site), and the
// description "active.json", written last and atomically, so that a broken
// install is never taken for a verified one. An install that is current
// for the bundle's binding is kept.
class QuantRuntimeInstaller {
public:
    // True when a current runtime is in place afterwards. Never throws: a
    // bundle without a runtime or a failed install leaves "active.json"
    // absent, which the inspection reports.
    static QCoro::Task<bool> ensureInstalled(QString supportDirectory, std::optional<QString> bundleDirectory);
};

} // namespace tavrin
