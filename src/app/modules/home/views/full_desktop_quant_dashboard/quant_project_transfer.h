#pragma once

#include "app/utils/async/alive_token.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tavrin {

class FullDesktopQuantDashboardState;

// A project file chosen by the user becomes a new strategy ("v1.0 ·
// 已导入") under its own name made unique, which it gives back; a file over
// 8 MiB is refused unread. Throws what failed; ignored (nothing given back)
// while the dashboard is busy or when no file is chosen.
QCoro::Task<std::optional<QString>> importQuantProject(QWidget *context, AliveToken::Watch alive, FullDesktopQuantDashboardState &state);

// Writes the named strategy (the selected one when empty) to a ".tstrategy"
// file the user chooses, asking before it replaces a file; true when a file
// was written. Throws what failed; ignored while the dashboard is busy.
QCoro::Task<bool> exportQuantProject(QWidget *context, AliveToken::Watch alive, FullDesktopQuantDashboardState &state,
                                     QString name);

} // namespace tavrin
