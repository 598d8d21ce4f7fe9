#pragma once

#include "app/modules/home/view_models/workspace/full_desktop_docking_workspace_state.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QMenu;

namespace tavrin {

class DockDragSession;
class DockDropPreview;
class DockEmptyCard;
class DockPanelFrame;

// What a dashboard gives its docking workspace view.
struct FullDesktopDockingWorkspaceOptions {
    // The definition, registry, hidden panels, store and empty-layout rule.
    DockingWorkspaceParameters workspace;
    // The whole title row of a docked content drags its panel (else a small
    // grip does).
    bool embeddedTitleBars = false;
    // Shown once above the part of the layout that is not side panels; the
    // view takes it over.
    QWidget *contentHeader = nullptr;
    QStringList sidePanelIds = {};
};

// One docking workspace of the full desktop: a tree of splits, tab groups
// and panels with windows floating above it. It restores the stored layout
// when it is made, lets the user resize, drag, dock, float, maximise and
// close panels and saves the layout 250 ms after the last change (and when
// it is destroyed). Each panel's content is built once and keeps its state
// while the panel moves. The top bar places the row `buildToolbar` returns.
class FullDesktopDockingWorkspace : public QWidget {
    Q_OBJECT

public:
    explicit FullDesktopDockingWorkspace(FullDesktopDockingWorkspaceOptions options, QWidget *parent = nullptr);
    ~FullDesktopDockingWorkspace() override;

    // "workbench." followed by the workspace id.
    QString storageKey() const;
    // The definition's panel instance ids, in definition order.
    QStringList panelIds() const;
    // The translated title of the instance's content type (its id when the
    // type is not registered).
    QString panelTitle(const QString &instanceId) const;
    QString panelTitleFor(const QString &instanceId, const QString &contentTypeId) const;

    // New parameters from the dashboard; the definition and store stay.
    void updateOptions(ContentRegistry registry, QStringList hiddenPanelIds);

    // The layout and add-window menu buttons, 6 px apart, for the top bar.
    QWidget *buildToolbar(QWidget *parent = nullptr);

    // The state behind the view (layout operations, menus, tests).
    FullDesktopDockingWorkspaceState &state() { return *state_; }
    // The panel's content widget once built, its current frame, and the
    // preview shown while a panel is dragged.
    QWidget *panelContent(const QString &panelId) const;
    DockPanelFrame *frameOf(const QString &panelId) const;
    DockDropPreview *dropPreview() const { return preview_; }
    DockEmptyCard *emptyCard() const { return emptyCard_; }

    QMenu *showLayoutMenu(const QPoint &global);
    QMenu *showAddWindowMenu(const QPoint &global);
    QMenu *showWindowMenu(const QString &panelId, bool floating, const QPoint &global);
    void askPresetName();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class Builder;

    void onStateChanged();
    void rebuild();
    void refreshGeometry();
    void layoutOverlays();
    void recordPanelRects();
    void showPreview();
    QString layoutSignature() const;
    QWidget *businessPanel(const QString &panelId);
    QPointF toLocal(const QPoint &global) const;

    FullDesktopDockingWorkspaceOptions options_;
    std::unique_ptr<FullDesktopDockingWorkspaceState> state_;
    std::unique_ptr<DockDragSession> drag_;
    QHash<QString, QPointer<QWidget>> contents_;
    QWidget *park_;
    QPointer<QWidget> treeRoot_;
    QList<QPointer<QWidget>> floatingFrames_;
    // Each frame with the panels that share its rectangle, in build order.
    QList<QPair<QPointer<DockPanelFrame>, QStringList>> frames_;
    DockEmptyCard *emptyCard_;
    QLabel *emptyHint_;
    DockDropPreview *preview_;
    QString signature_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
