#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The process identity of a run that an earlier process started, read
// from the run's event journal: exactly one "run.prepared" whose "record"
// names this run (run, strategy, source, parameters and binding), and
// exactly one "runtime.spawned" with a pid above 1 that equals the run
// record's "pid" when it has one. Returns {"pid", "recovery_failure":
// null}, or {"recovery_failure": "无法核实已提交的进程身份；需人工核对：" and
// the reason} for a missing, corrupt or ambiguous journal; never throws.
JsonObject quantRecoverRunIdentity(const QString &hostDirectory, const JsonObject &run);

} // namespace tavrin
