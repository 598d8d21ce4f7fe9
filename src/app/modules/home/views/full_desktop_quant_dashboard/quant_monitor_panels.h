#pragma once

#include <QString>

class QWidget;

namespace tavrin {

class FullDesktopQuantDashboardState;
class QuantRunMonitor;

// The contents of the run monitor's panels that this build shows: the
// header, the account figures, the equity curve and the log console; none
// for another content type.
QWidget *makeQuantMonitorContent(const QString &typeId, FullDesktopQuantDashboardState &state, QuantRunMonitor &monitor);

} // namespace tavrin
