#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tavrin {

class FullDesktopQuantDashboardState;

// The dashboard's composition editor of its selected strategy in one
// stage: the draft saved under its strategy id, the account's datasets and
// quant service, and data management as the section it opens. The replay
// setup asks for "回测配置" in its compact form.
QWidget *makeQuantCompositionEditor(FullDesktopQuantDashboardState &state, const QString &stage,
                                    std::optional<QString> panelTitle, QWidget *parent, bool compactResearch = false);

} // namespace tavrin
