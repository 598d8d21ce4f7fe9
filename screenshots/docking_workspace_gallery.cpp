/*
 * Shows the docking workspace with fixed text rows in its panels, in several states: as built,
 * during a drag, while a preset name is asked for, with its panels closed and with its layout menu
 * open. One table of demo panels feeds both the workspace built here and giveDemoContent(), which
 * fills the panels of a workspace the caller brings. WorkspaceStage puts the toolbar above the
 * workspace, and the stages derived from it start their action from the event loop after they are
 * shown, since it needs frames that are laid out.
 */
#include "screenshots/docking_workspace_gallery.h"

#include "app/modules/home/controllers/full_desktop_workspaces.h"
#include "app/modules/home/view_models/workspace/workspace_menu_items.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_title_bar_scope.h"
#include "app/modules/home/widgets/workspace/workspace_menu.h"
#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Fixed demo rows standing in for a panel's real content.
class DemoRows : public QWidget {
public:
    explicit DemoRows(QStringList rows) : rows_(std::move(rows)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), FullDesktopPalette::panel(this));
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        for (int i = 0; i < rows_.size(); ++i) {
            // Rows are 24 px high and start 8 px down, so row 2 covers y 56 to 79. In a widget 78
            // px high or less it is left out, and painting stops there.
            const QRect row(12, 8 + i * 24, width() - 24, 24);
            if (row.bottom() > height())
                break;
            painter.setPen(i % 3 == 1 ? FullDesktopPalette::blue(this) : FullDesktopPalette::text(this));
            painter.drawText(row, Qt::AlignVCenter | Qt::AlignLeft, rows_[i]);
            painter.fillRect(QRect(12, row.bottom(), width() - 24, 1), FullDesktopPalette::line(this));
        }
    }

private:
    QStringList rows_;
};

// The id is used twice: as the panel's instance id, by which the stages and giveDemoContent() find
// it, and after "demo." as its content type in tradeWorkspace().
struct DemoPanel {
    const char *id;
    const char *title;
    // Rows separated by "|".
    const char *rows;
};

// The list is static and returned by reference, so iterators from separate calls belong to the
// same list, as the search in giveDemoContent() needs.
const QList<DemoPanel> &demoPanels()
{
    static const QList<DemoPanel> panels{
        {"market", "Watchlist", "EURUSD   1.08421|XAUUSD   2351.60|BTCUSDT  68250.5|US500    5321.4"},
        {"chart", "Chart", "EURUSD · 15m|O 1.08390  H 1.08455|L 1.08370  C 1.08421"},
        {"book", "Order Book", "1.08425   2.40|1.08423   1.10|1.08421   0.80|1.08419   3.25"},
        {"trades", "Trades", "10:21:04  1.08421  0.50|10:21:02  1.08420  1.20"},
        {"order", "Order Ticket", "Buy EURUSD|Volume 1.00|Stop 1.08200"},
        {"positions", "Positions", "EURUSD  Buy 1.00  +42.10|XAUUSD  Sell 0.20  -8.40"},
        {"risk", "Risk", "Margin level 812%|Free margin 18,420.00"},
        {"news", "News", "ECB keeps rates unchanged|US payrolls beat forecast"},
    };
    return panels;
}

// Enough for ids and titles, which are plain ASCII. The rows go through fromUtf8() instead,
// because the "·" in the chart's row is two bytes in UTF-8 and would come out here as two
// characters.
QString latin(const char *text) { return QString::fromLatin1(text); }

FullDesktopDockingWorkspace *tradeWorkspace(QWidget *parent)
{
    ContentRegistry registry;
    QList<PanelInstanceDefinition> instances;
    for (const DemoPanel &panel : demoPanels()) {
        PanelContentDescriptor descriptor;
        descriptor.typeId = QStringLiteral("demo.") + latin(panel.id);
        descriptor.title = latin(panel.title);
        descriptor.minimumSize = {220, 160};
        descriptor.ownsTitleBar = true;
        const QString title = descriptor.title;
        const QStringList rows = QString::fromUtf8(panel.rows).split(QLatin1Char('|'));
        // The builder runs after this loop has moved on, so it holds its own copies of title and
        // rows.
        descriptor.builder = [title, rows](PanelBuildContext &, const PanelInstanceState &) -> QObject * {
            return new FullDesktopPanelContent({.title = title, .body = new DemoRows(rows)});
        };
        // Has to stay ahead of the registration, which moves the descriptor and its typeId away.
        instances.append({latin(panel.id), descriptor.typeId, JsonObject()});
        registry.registerDescriptor(std::move(descriptor));
    }
    // The default layout names the market panel alone; the others are passed as instances. The
    // store is new for each workspace and lives in memory, so a preset saved for one picture is
    // not there in the next.
    FullDesktopDockingWorkspaceOptions options{
        {WorkspaceDefinition::desktop(QStringLiteral("tavrin-desk.trade"), instances,
                                      [] { return std::make_shared<PanelDockNode>(QStringLiteral("market")); }),
         std::move(registry), {}, std::make_shared<test::MemoryWorkspaceStore>()}};
    options.embeddedTitleBars = true;
    return new FullDesktopDockingWorkspace(std::move(options), parent);
}

// The toolbar row over a workspace, as the top bar shows it.
class WorkspaceStage : public QWidget {
public:
    WorkspaceStage() : workspace_(tradeWorkspace(this))
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(8, 8, 8, 8);
        column->setSpacing(8);
        toolbar_ = workspace_->buildToolbar(this);
        column->addWidget(toolbar_, 0, Qt::AlignLeft);
        column->addWidget(workspace_, 1);
        FullDesktopDockingWorkspaceState &state = workspace_->state();
        // The center zone puts trades into the same place as positions rather than beside it at an
        // edge.
        state.dockPanel(QStringLiteral("trades"), DropPreview{DropZone::center, {}, QStringLiteral("positions")});
    }

    FullDesktopDockingWorkspace *workspace() const { return workspace_; }
    QWidget *toolbar() const { return toolbar_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), FullDesktopPalette::raised(this));
    }

private:
    FullDesktopDockingWorkspace *workspace_;
    QWidget *toolbar_;
};

// Delivers one left-button mouse event directly to the target and returns once it is handled, so
// the event can live on the stack. The global position is derived from the local one, so the two
// agree wherever the target is at that moment.
void send(QWidget *target, QEvent::Type type, const QPoint &local, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Drags the floating order ticket over the chart once the stage has its size.
class DragStage : public WorkspaceStage {
public:
    DragStage() { workspace()->state().floatPanel(QStringLiteral("order")); }

protected:
    void showEvent(QShowEvent *event) override
    {
        WorkspaceStage::showEvent(event);
        // Queued, so that it runs after the show has been handled. Being bound to this object, the
        // call is dropped if the stage is destroyed first.
        QMetaObject::invokeMethod(this, [this] { dragOverChart(); }, Qt::QueuedConnection);
    }

private:
    void dragOverChart()
    {
        DockPanelFrame *floating = workspace()->frameOf(QStringLiteral("order"));
        DockPanelFrame *chart = workspace()->frameOf(QStringLiteral("chart"));
        // Without both frames and a title bar to hold, the ticket simply stays floating where it
        // is.
        if (!floating || !chart || !floating->titleBar())
            return;
        QWidget *bar = floating->titleBar();
        const QPoint grab(40, bar->height() / 2);
        // Kept in workspace coordinates, because the title bar may move with the drag; it is
        // mapped to the bar only when the last move is sent.
        const QPoint over = chart->mapTo(workspace(), QPoint(chart->width() / 2, chart->height() / 2));
        send(bar, QEvent::MouseButtonPress, grab, Qt::LeftButton);
        send(bar, QEvent::MouseMove, grab + QPoint(30, 0), Qt::LeftButton);
        // No release follows, so the drag is still in progress, with the pointer over the middle
        // of the chart, when the picture is taken.
        send(bar, QEvent::MouseMove, bar->mapFrom(workspace(), over), Qt::LeftButton);
    }
};

// Asks for a preset name once the stage is on screen.
class PresetNameStage : public WorkspaceStage {
protected:
    void showEvent(QShowEvent *event) override
    {
        WorkspaceStage::showEvent(event);
        QMetaObject::invokeMethod(this, [this] { workspace()->askPresetName(); }, Qt::QueuedConnection);
    }
};

} // namespace

// Gives demo rows to the panels whose instance id is in the demo table. Instances with other ids
// are passed over, and a content type that already has a builder keeps it. When two instances
// share a type, the first match supplies the rows for both.
void giveDemoContent(DestinationWorkspace &workspace)
{
    for (const PanelInstanceDefinition &instance : workspace.definition.panels()) {
        const auto demo = std::find_if(demoPanels().begin(), demoPanels().end(), [&instance](const DemoPanel &panel) {
            return instance.instanceId == latin(panel.id);
        });
        if (demo == demoPanels().end())
            continue;
        const QStringList rows = QString::fromUtf8(demo->rows).split(QLatin1Char('|'));
        for (PanelContentDescriptor &descriptor : workspace.contents) {
            if (descriptor.typeId == instance.contentTypeId && !descriptor.builder)
                descriptor.builder = [rows, title = descriptor.title](PanelBuildContext &,
                                                                      const PanelInstanceState &) -> QObject * {
                    // The title row keeps its end free for the frame's buttons.
                    auto *reserved = new QWidget;
                    reserved->setFixedWidth(FullDesktopPanelTitleBarScope::reservedTrailingWidth);
                    return new FullDesktopPanelContent(
                        {.title = title, .body = new DemoRows(rows), .trailing = reserved});
                };
        }
    }
}

std::unique_ptr<QWidget> dockingWorkspaceScreen() { return std::make_unique<WorkspaceStage>(); }

std::unique_ptr<QWidget> dockingWorkspaceDragScreen() { return std::make_unique<DragStage>(); }

std::unique_ptr<QWidget> dockingWorkspacePresetNameScreen() { return std::make_unique<PresetNameStage>(); }

std::unique_ptr<QWidget> dockingWorkspaceEmptyScreen()
{
    auto stage = std::make_unique<WorkspaceStage>();
    FullDesktopDockingWorkspaceState &state = stage->workspace()->state();
    // Closes what is visible panel by panel. The toolbar belongs to the stage and stays above the
    // emptied workspace.
    for (const QString &id : state.workspaceState().visiblePanelIds())
        state.closePanel(id);
    return stage;
}

std::unique_ptr<QWidget> dockingWorkspaceLayoutMenuScreen()
{
    auto stage = std::make_unique<WorkspaceStage>();
    FullDesktopDockingWorkspace *workspace = stage->workspace();
    // Both presets are saved before the menu is built, since its items are made from the state at
    // that moment.
    workspace->state().savePreset(QStringLiteral("Scalping"));
    workspace->state().savePreset(QStringLiteral("Swing trading with a long preset name that is cut"));
    QMenu *menu = buildWorkspaceMenu(workspace, WorkspaceMenuItems::layout(workspace->state()), {34, 184, 260}, {});
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    // As a plain child widget instead of a popup window, the menu is part of the stage's own
    // picture and is destroyed with it. Changing the parent hides a widget, so show() has to come
    // after this.
    menu->setParent(stage.get(), Qt::Widget);
    // The 8 px from the left equal the column's margin and line the menu up with the toolbar.
    menu->move(8, 8 + 30 + 2);
    menu->show();
    menu->resize(menu->sizeHint());
    menu->raise();
    return stage;
}

} // namespace tavrin
