#pragma once

#include <QCoroTask>
#include <QString>

namespace tavrin {

// Asks a Python interpreter whether the process group with the id still
// exists, without sending it a signal: "-I -c <probe> <pid>" with only
// PATH=/usr/bin:/bin in the environment and no working directory. The
// probe exits with 3 when the system says no such group exists, 0 when it
// exists and 4 on any other error. Yields the exit code, or -1 when the
// interpreter did not start, crashed or outlived 15 s (it is then
// killed). Only 3 confirms that a group is gone; no process is ever
// signalled by a remembered pid.
QCoro::Task<int> probeProcessGroup(QString python, qint64 pid);

// The probe's four lines.
QString processGroupProbeScript();

} // namespace tavrin
