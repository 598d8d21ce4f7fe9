#pragma once

#include <QCoroTask>
#include <QString>

namespace tavrin {

class FullDesktopQuantDashboardState;
class QuantReplayPlayers;

// The replay of a Python project on the quant host, which runs it in its
// own python3: the project is saved, its strategy file, class and
// parameters are stored as a host strategy (the same one on every run of
// the project), the section leaves project mode as "独立 Python 回放"
// does, and the workflow selects that strategy over the project's backtest
// data, range and costs and starts its backtest, which the standalone
// replay then plays. Needs the workflow (the account's quant service);
// throws what failed.
QCoro::Task<void> runQuantPythonReplay(FullDesktopQuantDashboardState &state, QuantReplayPlayers &players, QString name);

} // namespace tavrin
