#pragma once

#include <QString>

class QWidget;

namespace tavrin {

// What a panel content builder is given: the workspace that will show the
// content and the panel instance it is built for. The builder returns a
// widget without a parent; the workspace owns it from then on and moves it
// between frames, tab groups and floating windows, so it is built once per
// panel and keeps its state.
class PanelBuildContext {
public:
    PanelBuildContext(QWidget &workspace, QString panelId) : workspace_(workspace), panelId_(std::move(panelId)) {}

    QWidget &workspace() const noexcept { return workspace_; }
    const QString &panelId() const noexcept { return panelId_; }

private:
    QWidget &workspace_;
    QString panelId_;
};

} // namespace tavrin
