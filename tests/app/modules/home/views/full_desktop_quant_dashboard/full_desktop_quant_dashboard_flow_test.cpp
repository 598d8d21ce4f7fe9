/*
 * Drives the quant dashboard in a real window as a user would: it clicks widgets found by their
 * object names, lets frames run until a condition holds, and then reads the dashboard's state,
 * widgets or pictures. showWorkbench builds the window with the dashboard hidden, openDashboard
 * also selects its destination, and closeDashboard destroys the window so that a test can open a
 * second session. The layout store belongs to the fixture and outlives the window, which lets the
 * second session find what the first one saved. Theme and language are shared by the whole
 * application, so a test that changes them restores them.
 */
#include "app/quant/presentation/quant_flow_fixture.h"

#include "app/localization/app_locale.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_backtest_replay/full_desktop_backtest_replay.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_bootstrap_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_type.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_local_runtime_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_section_rail.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_strategy_browser.h"
#include "app/modules/home/widgets/marketplace/market_card_grid.h"
#include "app/modules/home/widgets/marketplace/quant_model_marketplace.h"
#include "app/modules/home/widgets/quant/code_editor/quant_strategy_code_editor.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"
#include "app/modules/home/workbench/registry/shared_panel_width.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_store.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_lease.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/environment/quant_environment_settings.h"
#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/environment/quant_hosted_panel.h"
#include "app/quant/presentation/quant_dataset_table.h"
#include "app/services/account/account_local_storage.h"
#include "app/widgets/theme/application_theme_installer.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include "app/quant/presentation/controllers/quant_test_service.h"
#include "support/test_support.h"

#include <algorithm>

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QAction>
#include <QTimeZone>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// Fixed and in UTC, so the imported bars depend neither on today's date nor on the machine's time
// zone.
const QDateTime kFlowBars(QDate(2023, 12, 30), QTime(0, 0), QTimeZone::utc());

// Works with one window at a time, held in the base fixture's window and home. The helpers assume
// that showWorkbench or openDashboard has run, and state() also needs the dashboard to be found,
// since it dereferences the result.
class QuantDashboardFlow : public test::QuantFlowFixture {
protected:
    // The workbench window on its opening destination, the dashboard made
    // with it and hidden, as at sign-in.
    void showWorkbench(QSize size = {1280, 800})
    {
        FullDesktopHomeSlots homeSlots;
        // The dashboard has to be installed before the home view is made, because the view takes
        // the slots over and homeSlots is moved from afterwards.
        FullDesktopQuantDashboard::install(homeSlots, layouts);
        window = new QWidget;
        auto *column = new QVBoxLayout(window);
        column->setContentsMargins(0, 0, 0, 0);
        home = new FullDesktopHomeView(std::move(homeSlots), {}, window);
        column->addWidget(home);
        window->resize(size);
        window->show();
    }

    void openDashboard(QSize size = {1280, 800})
    {
        showWorkbench(size);
        home->selectDestination(QStringLiteral("algo_trade"));
        // dashboard() looks the widget up by name and may find nothing at first, hence the null
        // check before isVisible. A failed ASSERT returns from this helper, not from the test that
        // called it.
        ASSERT_TRUE(frameUntil([&] { return dashboard() && dashboard()->isVisible(); }));
    }

    void closeDashboard()
    {
        // Deleting the window takes its child widgets with it, the dashboard included. settle()
        // then lets work still pending run before the next session or check.
        delete window;
        window = nullptr;
        settle();
    }

    FullDesktopQuantDashboard *dashboard() const { return named<FullDesktopQuantDashboard>(QStringLiteral("fullDesktopQuantDashboard")); }
    FullDesktopQuantDashboardState &state() const { return dashboard()->state(); }

    bool showsWorkspace(const char *id)
    {
        // Waits for the workspace as well as for the id, so after a true result the caller may use
        // workspace() without a null check.
        return frameUntil([&] { return dashboard()->shownWorkspaceId() == QString::fromLatin1(id) && dashboard()->workspace(); });
    }

    // Chooses an entry of a strategy's menu as a user would.
    ::testing::AssertionResult chooseAction(const QString &name, const QString &action)
    {
        QuantStrategyListView *list = named<QuantStrategyListView>(QStringLiteral("quant-strategy-list"));
        if (!list)
            return ::testing::AssertionFailure() << "no strategy list";
        // -1 means not found. It becomes a failure that names the strategy, which is easier to
        // trace than a click on a row that is not there.
        int row = -1;
        for (int i = 0; i < list->rows().rowCount(); ++i) {
            if (list->rows().index(i, 0).data().toString() == name)
                row = i;
        }
        if (row < 0)
            return ::testing::AssertionFailure() << name.toStdString() << " is not listed";
        // The row's menu button is addressed by a rectangle and not as a widget, so the click goes
        // to the list's viewport at the rectangle's centre. The menu entry opened by it is then
        // clicked by its object name.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->menuButtonRect(row).center());
        return click(QStringLiteral("quant-strategy-action-") + action);
    }

    QLineEdit *field(const char *name) { return waitFor<QLineEdit>(QString::fromLatin1(name)); }

    AccountLocalStorage account() const { return AccountLocalStorage(); }

    // Kept in memory and shared with the dashboards made here, so a layout written before
    // closeDashboard is still there for the next openDashboard of the same test.
    std::shared_ptr<test::MemoryWorkspaceStore> layouts = std::make_shared<test::MemoryWorkspaceStore>();
};

TEST_F(QuantDashboardFlow, StrategiesAreCreatedRenamedDeletedRunAndKeptAcrossSessions)
{
    openDashboard();
    // The dashboard opens on the marketplace; the strategies have to be chosen in the section rail
    // first.
    EXPECT_EQ(dashboard()->shownWorkspaceId(), QStringLiteral("tavrin-desk.quant-model-marketplace.v1"));
    ASSERT_TRUE(click(QStringLiteral("quant-section-我的策略")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-strategy-authoring.v1"));
    ASSERT_TRUE(frameUntil([&] { return named(QStringLiteral("quant-empty-strategies")) != nullptr; }));
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("quant-strategy-count"))->text(),
              QStringLiteral("0") + fullDesktopText(QStringLiteral(" 个策略")));

    // Two new strategies, the second proposed as "New Strategy 2".
    for (const char *proposed : {"New Strategy 1", "New Strategy 2"}) {
        ASSERT_TRUE(click(QStringLiteral("quant-new-strategy")));
        QLineEdit *name = field("quant-create-name");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QString::fromUtf8(proposed));
        ASSERT_TRUE(click(QStringLiteral("quant-create-confirm")));
        // Waits for the dialog to go as well as for the new selection, since the next step clicks
        // in the window behind it.
        ASSERT_TRUE(frameUntil([&] { return state().strategy() == QString::fromUtf8(proposed) && !openDialog(); }));
    }
    // A new strategy goes to the top, so the second one comes first.
    EXPECT_EQ(state().strategies().names(), (QStringList{QStringLiteral("New Strategy 2"), QStringLiteral("New Strategy 1")}));
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("quant-strategy-count"))->text(),
              QStringLiteral("2") + fullDesktopText(QStringLiteral(" 个策略")));

    // A rename keeps the strategy's id; a taken name is refused in place.
    const QString firstId = state().strategyId(QStringLiteral("New Strategy 1"));
    ASSERT_TRUE(chooseAction(QStringLiteral("New Strategy 1"), QStringLiteral("rename")));
    QLineEdit *rename = field("quant-rename-name");
    ASSERT_NE(rename, nullptr);
    // The name of the other strategy: the dialog must stay open and show the error beside the
    // field instead of closing.
    rename->setText(QStringLiteral("New Strategy 2"));
    QTest::keyClick(rename, Qt::Key_Return);
    ASSERT_TRUE(frameUntil([&] { return named<QLabel>(QStringLiteral("quant-rename-name-error")) != nullptr; }));
    EXPECT_NE(openDialog(), nullptr);
    // Selecting the refused name lets the typed one replace it. The blanks around "Alpha" are
    // trimmed, as the lookup below by the bare name shows.
    rename->selectAll();
    QTest::keyClicks(rename, QStringLiteral("  Alpha "));
    QTest::keyClick(rename, Qt::Key_Return);
    // Index 1 is the place the strategy had before, so a rename does not move it to the top.
    ASSERT_TRUE(frameUntil([&] { return state().strategies().indexOf(QStringLiteral("Alpha")) == 1 && !openDialog(); }));
    EXPECT_EQ(state().strategyId(QStringLiteral("Alpha")), firstId);

    // An edit is stored once, 400 ms after it.
    int writes = 0;
    // Watches the one key that holds the projects, so writes of the strategy list or of the
    // layouts do not add to the count.
    const Subscription watch = account().storage().subscribeKey(
        account().scope().key(StrategyProjectStore::storageKey), [&](const std::optional<JsonValue> &) { ++writes; });
    // The edit goes straight into the document, not through a widget, and still has to start the
    // delayed save.
    CompositionNodeEditing::add(*state().documentFor(QStringLiteral("Alpha")).composition(), QStringLiteral("bars"));
    // The fixture's clock is moved by hand: nothing is written at 399 ms, and one more millisecond
    // reaches the delay of 400.
    clock.advanceBy(399ms);
    EXPECT_EQ(writes, 0);
    clock.advanceBy(1ms);
    ASSERT_TRUE(frameUntil([&] { return writes == 1; }));

    // The stages switch the workspace, its hidden panels and the toolbar.
    ASSERT_TRUE(click(QStringLiteral("quant-stage-回测结果")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-workbench.v3"));
    // The results stage hides no panels, which is the contrast to the optimisation stage below,
    // where the editor and the backtest are hidden.
    EXPECT_TRUE(dashboard()->workspace()->state().hiddenPanelIds().isEmpty());
    // Built without a parent, so no widget owns the toolbar and the pointer here has to delete it.
    std::unique_ptr<QWidget> toolbar(dashboard()->buildToolbar(nullptr));
    EXPECT_NE(toolbar, nullptr);
    ASSERT_TRUE(click(QStringLiteral("quant-stage-参数优化")));
    ASSERT_TRUE(frameUntil([&] { return dashboard()->workspace()->state().hiddenPanelIds().contains(QStringLiteral("editor")); }));
    EXPECT_TRUE(dashboard()->workspace()->state().hiddenPanelIds().contains(QStringLiteral("backtest")));
    ASSERT_TRUE(click(QStringLiteral("quant-stage-代码")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-strategy-authoring.v1"));

    // Deleting asks first.
    ASSERT_TRUE(chooseAction(QStringLiteral("New Strategy 2"), QStringLiteral("delete")));
    ASSERT_TRUE(click(QStringLiteral("quant-delete-confirm")));
    ASSERT_TRUE(frameUntil([&] { return state().strategies().names() == QStringList{QStringLiteral("Alpha")}; }));
    // The selection has to name a strategy that still exists, and Alpha is the one left.
    EXPECT_EQ(state().strategy(), QStringLiteral("Alpha"));
    // The last one stays.
    ASSERT_TRUE(chooseAction(QStringLiteral("Alpha"), QStringLiteral("delete")));
    // A dialog that must not appear gives nothing to wait for, so pending work is run first and
    // its absence checked afterwards.
    settle();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(state().strategies().names(), QStringList{QStringLiteral("Alpha")});

    // Running leads to the run monitor.
    ASSERT_TRUE(chooseAction(QStringLiteral("Alpha"), QStringLiteral("run")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-run-monitor.v3"));
    EXPECT_EQ(state().activeSection(), QStringLiteral("运行监控"));

    // The sidebar's width, the list and the layouts outlive the session.
    state().navigationWidth()->resize(230);
    const QString layoutKey = QStringLiteral("workbench.tavrin-desk.quant-run-monitor.v3");
    closeDashboard();
    // Read after the window is gone: by then the monitor's layout must have reached the store, or
    // the next session could not restore it.
    EXPECT_FALSE(layouts->read(layoutKey).isNull());
    openDashboard();
    EXPECT_EQ(state().strategies().names(), QStringList{QStringLiteral("Alpha")});
    // The run started above is part of the stored entry, so the flag is expected to be set in the
    // new session too.
    EXPECT_TRUE(state().strategies().entries().first().running);
    EXPECT_EQ(state().navigationWidth()->width(), 230.0);
    // The id given to "New Strategy 1" has now lasted through a rename and a new session.
    EXPECT_EQ(state().strategyId(QStringLiteral("Alpha")), firstId);
}

// At 1280 the editor's own header row, which shares its line with the dock
// frame's window buttons, keeps "保存项目" clear of them.
TEST_F(QuantDashboardFlow, TheEditorsSaveButtonSitsClearOfItsFramesWindowButtons)
{
    openDashboard();
    ASSERT_TRUE(click(QStringLiteral("quant-section-我的策略")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-strategy-authoring.v1"));
    ASSERT_TRUE(click(QStringLiteral("quant-new-strategy")));
    ASSERT_TRUE(click(QStringLiteral("quant-create-confirm")));
    QAbstractButton *save = nullptr;
    ASSERT_TRUE(frameUntil([&] {
        // More than one widget may carry this name, so the search goes on until a visible one
        // turns up.
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>(QStringLiteral("composition-save")))
            if (button->isVisible())
                save = button;
        return save != nullptr;
    }));
    DockPanelFrame *frame = nullptr;
    // Climbs from the button to the nearest dock frame around it, whose window buttons are the
    // ones it could collide with.
    for (QWidget *up = save->parentWidget(); up && !frame; up = up->parentWidget())
        frame = qobject_cast<DockPanelFrame *>(up);
    ASSERT_NE(frame, nullptr);
    // Both rectangles are mapped into the frame's coordinates. The two widgets can have different
    // parents, and their own positions could not be compared.
    const QRect saved(save->mapTo(frame, QPoint()), save->size());
    QWidget *buttons = frame->buttonsRow();
    ASSERT_TRUE(buttons->isVisible());
    const QRect windowButtons(buttons->mapTo(frame, QPoint()), buttons->size());
    // Their vertical ranges overlap, so they share a line. Without this check the next one could
    // pass just because the buttons lie on different rows.
    EXPECT_TRUE(saved.top() <= windowButtons.bottom() && windowButtons.top() <= saved.bottom()) << "one line";
    EXPECT_FALSE(saved.intersects(windowButtons)) << saved.x() << "-" << saved.right() << " against "
                                                  << windowButtons.x() << "-" << windowButtons.right();
    // Clear of the window buttons is not enough: the save button must not be pushed out of the
    // frame either.
    EXPECT_TRUE(frame->rect().contains(saved));
}

// The run monitor's and the marketplace's workspaces are kept when left and
// shown again; the marketplace's page is kept too and starts over at each
// visit; a section not kept is built anew.
TEST_F(QuantDashboardFlow, EverySectionSetsItsTextsInTheFontsMadeReadyAtSignIn)
{
    openDashboard();
    // Two fonts count as the same when family list, pixel size and weight agree. Other features,
    // such as letter spacing, are not compared.
    const auto keyOf = [](const QFont &font) {
        return font.families().join(u'|') + u' ' + QString::number(font.pixelSize()) + u' ' + QString::number(font.weight());
    };
    QSet<QString> ready;
    for (const QFont &font : QuantDashboardType::fonts())
        ready.insert(keyOf(font));
    // With an empty list the lookups below would fail widget by widget and hide the real cause.
    ASSERT_FALSE(QuantDashboardType::fonts().isEmpty());
    for (const char *section : {"我的策略", "策略模板", "回测回放", "运行监控", "数据管理", "环境与设置", "模型市场"}) {
        const QString label = QString::fromUtf8(section);
        ASSERT_TRUE(click(QStringLiteral("quant-section-") + label)) << section;
        ASSERT_TRUE(frameUntil([&] { return dashboard()->state().activeSection() == label && dashboard()->workspace(); }));
        for (QWidget *widget : dashboard()->workspace()->findChildren<QWidget *>()) {
            // The application's own font is the sign-in screen's; texts
            // sized by points only are not the sections' own.
            const QFont font = widget->font();
            // QFont::pixelSize() is -1 for a font sized in points, which the test for zero or less
            // catches.
            if (!widget->isVisible() || font.pixelSize() <= 0 || font.italic())
                continue;
            EXPECT_TRUE(ready.contains(keyOf(font)))
                << section << ": " << keyOf(font).toStdString() << " in " << widget->metaObject()->className() << " "
                << widget->objectName().toStdString();
        }
    }
    // The dashboard readies them a step a turn once it is made.
    ASSERT_TRUE(frameUntil([] { return QuantDashboardType::ready(); }));
}

// The dashboard is made at sign-in: at idle, hidden while another
// destination shows or shown on a section it does not keep (the strategy
// section, whose own panels differ), it builds, lays out and paints the
// sections it keeps, so that a first visit only shows one, as it shows on a
// later visit; they look as the sections built on their first visit.
TEST_F(QuantDashboardFlow, SectionsBuiltAheadWhileHiddenOrShownShowAsIfBuiltOnTheirFirstVisit)
{
    // The kept sections apart from the marketplace. That one is shown when the dashboard opens and
    // is counted separately below.
    const QStringList kept{QStringLiteral("策略模板"), QStringLiteral("回测回放"), QStringLiteral("运行监控"),
                           QStringLiteral("环境与设置")};
    // A section once its run monitor's accounts have loaded; the local
    // run card, which reads the machine's memory as it is now, left out.
    const auto visit = [&](const QString &section) {
        // For the run monitor it is not enough that the section shows: its accounts must have been
        // asked for and have arrived, or a picture could catch the loading state.
        return click(QStringLiteral("quant-section-") + section) && frameUntil([&] {
                   const QuantMonitorAccounts &accounts = dashboard()->runMonitor().accounts();
                   return state().activeSection() == section && dashboard()->workspace()
                          && (section != u"运行监控" || (accounts.loadRequested() && !accounts.loadingAccounts()));
               });
    };
    const auto picture = [&] {
        // Layout and painting still pending would make two pictures of the same section differ.
        settle();
        QWidget *workspace = dashboard()->workspace();
        QImage shown = workspace->grab().toImage();
        QPainter painter(&shown);
        // The card is no Q_OBJECT class: a search by its type would take
        // every widget.
        for (QWidget *widget : workspace->findChildren<QWidget *>()) {
            // Both pictures get the same block of colour over the card, so its place and size are
            // still compared while its changing content is not.
            if (dynamic_cast<QuantLocalRuntimePanel *>(widget) && widget->isVisible())
                painter.fillRect(QRect(widget->mapTo(workspace, QPoint()), widget->size()), Qt::magenta);
        }
        // Ended by hand because the painter's destructor runs only after the return value has been
        // formed, and the image should not be handed out while it is being painted on.
        painter.end();
        return shown;
    };
    QHash<QString, QImage> builtOnVisit;
    showWorkbench();
    home->selectDestination(QStringLiteral("algo_trade"));
    // Before the clock's first turn nothing is built ahead: each section is
    // built as it is opened, and kept.
    for (const QString &section : kept)
        window->findChild<FullDesktopQuantDashboard *>()->state().tapSection(section);
    for (const QString &section : kept) {
        ASSERT_TRUE(visit(section)) << section.toStdString();
        // These pictures, taken of sections built on opening them, are the standard for both
        // rounds below.
        builtOnVisit.insert(section, picture());
    }
    closeDashboard();

    for (const bool shownMeanwhile : {false, true}) {
        SCOPED_TRACE(shownMeanwhile ? "shown meanwhile" : "hidden meanwhile");
        showWorkbench();
        // Found as a child of the window, which works while the dashboard is still hidden.
        auto *ahead = window->findChild<FullDesktopQuantDashboard *>();
        ASSERT_NE(ahead, nullptr);
        if (shownMeanwhile) {
            home->selectDestination(QStringLiteral("algo_trade"));
            // Moves from the marketplace to a section that is not kept, so the shown workspace is
            // not one of those to be built ahead.
            ahead->state().tapSection(QStringLiteral("我的策略"));
        }
        // Guards the premise of the round: a dashboard in the wrong state would make the rest test
        // the other case.
        ASSERT_EQ(ahead->isVisible(), shownMeanwhile);
        // Idle until every kept section is made and laid out where the
        // shown one lies (beside the shown one, and the marketplace left
        // for the strategy section).
        const qsizetype made = kept.size() + (shownMeanwhile ? 2 : 1);
        // Direct children alone, so a workspace nested deeper inside a section would not disturb
        // the count.
        const auto workspaces = [&] { return ahead->findChildren<FullDesktopDockingWorkspace *>(Qt::FindDirectChildrenOnly); };
        ASSERT_TRUE(frameUntil([&] {
            const QList<FullDesktopDockingWorkspace *> all = workspaces();
            return all.size() == made && std::ranges::all_of(all, [&](FullDesktopDockingWorkspace *one) {
                       // Having the shown workspace's geometry proves that a hidden one has been
                       // laid out and not merely created.
                       return one->geometry() == ahead->workspace()->geometry();
                   });
        }));
        // Remembered before any of the kept sections is visited, so that a workspace built during
        // a visit can be told from one built ahead.
        const QList<FullDesktopDockingWorkspace *> madeAhead = workspaces();
        home->selectDestination(QStringLiteral("algo_trade"));
        ASSERT_TRUE(frameUntil([&] { return ahead->isVisible(); }));
        for (const QString &section : kept) {
            // Counted before the visit and compared after it: an unchanged number of dock frames
            // means the visit built no new ones.
            const qsizetype frames = ahead->findChildren<DockPanelFrame *>().size();
            ASSERT_TRUE(visit(section)) << section.toStdString();
            EXPECT_TRUE(madeAhead.contains(dashboard()->workspace())) << section.toStdString();
            EXPECT_EQ(ahead->findChildren<DockPanelFrame *>().size(), frames) << section.toStdString();
            // An exact comparison of pixels, so a late change of size, font or scroll position in
            // a section built ahead would show here.
            EXPECT_EQ(picture(), builtOnVisit.value(section)) << section.toStdString();
        }
        // Limited to the hidden round: in the other one the strategy section was open and is not
        // kept when left, so the set of workspaces changes.
        if (!shownMeanwhile) {
            EXPECT_EQ(workspaces(), madeAhead);
        }
        closeDashboard();
    }
}

// A restyle walks every styled widget, hidden ones too: the sections built
// ahead that the trader has not seen go before it and are built ahead again
// after it; a section seen stays as the trader left it.
TEST_F(QuantDashboardFlow, ASchemeChangeLetsSectionsNeverShownGoAndBuildsThemAheadAgain)
{
    // A scope guard, so that the light scheme comes back even when an ASSERT leaves the test
    // early. The theme belongs to the application and would carry over into later tests.
    const auto lightAgain = qScopeGuard([] { ApplicationThemeInstaller::apply(*qApp, Brightness::light); });
    openDashboard();
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-model-marketplace.v1"));
    ASSERT_TRUE(click(QStringLiteral("quant-section-运行监控")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-run-monitor.v3"));
    // A QPointer turns null when its object is destroyed, so the test can ask later whether this
    // workspace survived without touching freed memory.
    const QPointer<FullDesktopDockingWorkspace> seen = dashboard()->workspace();
    ASSERT_TRUE(click(QStringLiteral("quant-section-模型市场")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-model-marketplace.v1"));
    // The marketplace, the monitor and the three other kept sections.
    const auto workspaces = [&] {
        QList<QPointer<FullDesktopDockingWorkspace>> all;
        for (FullDesktopDockingWorkspace *one :
             dashboard()->findChildren<FullDesktopDockingWorkspace *>(Qt::FindDirectChildrenOnly))
            all.append(one);
        return all;
    };
    const auto everyKeptSectionMade = [&] {
        return frameUntil([&] {
            const QList<QPointer<FullDesktopDockingWorkspace>> all = workspaces();
            return all.size() == 5 && std::ranges::all_of(all, [&](const QPointer<FullDesktopDockingWorkspace> &one) {
                       return one->geometry() == dashboard()->workspace()->geometry();
                   });
        });
    };
    ASSERT_TRUE(everyKeptSectionMade());
    QList<QPointer<FullDesktopDockingWorkspace>> neverShown = workspaces();
    // Five workspaces less the monitor, which has been seen, and the marketplace, which is
    // showing, leave the three that the scheme change may take.
    neverShown.removeAll(seen);
    neverShown.removeAll(QPointer<FullDesktopDockingWorkspace>(dashboard()->workspace()));
    ASSERT_EQ(neverShown.size(), 3);

    ApplicationThemeInstaller::apply(*qApp, Brightness::dark);
    // Checked straight after the call, with no events run in between: these sections must be gone
    // by the time the restyle returns, and not be left for deletion later.
    EXPECT_TRUE(std::ranges::all_of(neverShown, [](const auto &one) { return one.isNull(); }));
    EXPECT_FALSE(seen.isNull());
    // The count is back at five, so the three that went have been replaced by newly built ones.
    ASSERT_TRUE(everyKeptSectionMade());
    ASSERT_TRUE(click(QStringLiteral("quant-section-策略模板")));
    ASSERT_TRUE(frameUntil([&] { return state().activeSection() == u"策略模板" && dashboard()->workspace(); }));
    EXPECT_TRUE(workspaces().contains(QPointer<FullDesktopDockingWorkspace>(dashboard()->workspace())));
    ASSERT_TRUE(click(QStringLiteral("quant-section-运行监控")));
    EXPECT_TRUE(showsWorkspace("tavrin-desk.quant-run-monitor.v3"));
    // The very object seen before the change, not one that merely looks like it.
    EXPECT_EQ(dashboard()->workspace(), seen.data());
}

TEST_F(QuantDashboardFlow, KeptSectionsShowAgainAndTheMarketplacesPageStartsOver)
{
    openDashboard();
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-model-marketplace.v1"));
    const QPointer<FullDesktopDockingWorkspace> marketplace = dashboard()->workspace();
    EXPECT_EQ(marketplace->findChildren<QuantModelMarketplace *>().size(), 1);
    // Kept as a QPointer next to the workspace's, because the page could be replaced while the
    // workspace around it stays.
    const QPointer<QuantModelMarketplace> firstPage = marketplace->findChild<QuantModelMarketplace *>();
    ASSERT_NE(firstPage, nullptr);
    // Left with a search typed and a community view open.
    QTest::keyClicks(waitFor<QLineEdit>(QStringLiteral("marketplace-search")), QStringLiteral("rsi"));
    ASSERT_TRUE(click(QStringLiteral("marketplace-view-acquired")));
    // Makes sure the page really left its opening state. Otherwise the reset checked at the end
    // would prove nothing.
    ASSERT_EQ(firstPage->view(), QStringLiteral("acquired"));

    ASSERT_TRUE(click(QStringLiteral("quant-section-运行监控")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-run-monitor.v3"));
    const QPointer<FullDesktopDockingWorkspace> monitor = dashboard()->workspace();
    ASSERT_TRUE(click(QStringLiteral("quant-section-数据管理")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-data-management.v1"));
    // Data management is the counterexample: it is not kept, so its workspace must be gone after
    // the next change of section.
    const QPointer<FullDesktopDockingWorkspace> data = dashboard()->workspace();
    EXPECT_FALSE(monitor->isVisible());

    ASSERT_TRUE(click(QStringLiteral("quant-section-运行监控")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-run-monitor.v3"));
    EXPECT_EQ(dashboard()->workspace(), monitor.data());
    EXPECT_TRUE(monitor->isVisible());
    // Objects passed to deleteLater go when their DeferredDelete event is handled. Sending those
    // events here makes the null check independent of when the event loop would get to them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(data.isNull());

    ASSERT_TRUE(click(QStringLiteral("quant-section-模型市场")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-model-marketplace.v1"));
    EXPECT_EQ(dashboard()->workspace(), marketplace.data());
    // Run once more before looking at the page, so that a deletion already posted for it would
    // take effect and be noticed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(firstPage.isNull());
    EXPECT_TRUE(firstPage->isVisible());
    // The acquired view, the criteria and the typed search are all back at the start although the
    // page is the same object.
    EXPECT_FALSE(firstPage->view().has_value());
    EXPECT_EQ(firstPage->criteria(), MarketCatalogueCriteria());
    EXPECT_TRUE(waitFor<QLineEdit>(QStringLiteral("marketplace-search"))->text().isEmpty());
    EXPECT_TRUE(firstPage->grid()->isVisible());
}

TEST_F(QuantDashboardFlow, ADatasetUsedForBacktestsOpensTheReplay)
{
    openDashboard();
    ASSERT_TRUE(click(QStringLiteral("quant-section-数据管理")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-data-management.v1"));
    // Waits for the datasets to be loaded and not just for the panel, so that the import starts
    // from a list that is complete.
    ASSERT_TRUE(frameUntil([&] { return panel() && host->service()->datasets().loaded(); }));
    const QString bars = dir.filePath(QStringLiteral("bars.csv"));
    {
        // The file closes at the end of this block, so its rows are written out before the import
        // reads them.
        QFile file(bars);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::barsCsv(QStringLiteral("BTCUSDT"), 2, 10000, kFlowBars));
    }
    // The answer has to be queued before the import button is clicked, since the file picker is
    // asked in the course of that click.
    picker->answers.push_back(bars);
    ASSERT_TRUE(click(QStringLiteral("dataset-open-import")));
    ASSERT_TRUE(click(QStringLiteral("dataset-import-tab-csv")));
    ASSERT_TRUE(click(QStringLiteral("dataset-import")));
    QTest::keyClicks(waitFor<QLineEdit>(QStringLiteral("csv-import-计价币种")), QStringLiteral("USDT"));
    ASSERT_TRUE(click(QStringLiteral("dataset-confirm-import")));
    // The one row shows that the import arrived, and the closed dialog that the table can be
    // clicked again.
    ASSERT_TRUE(frameUntil([&] { return panel()->table()->rows().rowCount() == 1 && !openDialog(); }));
    QuantDatasetTable *table = panel()->table();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->viewButtonRect(0).center());
    // The button's name ends in the dataset's id. It is read from the row because the import
    // assigns it and the test cannot know it beforehand.
    ASSERT_TRUE(click(QStringLiteral("use-") + table->rows().rowAt(0).datasetId));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-replay.v1"));
    EXPECT_EQ(state().activeSection(), QStringLiteral("回测回放"));
    auto *rail = named<QuantSectionRail>(QStringLiteral("quant-section-navigation"));
    ASSERT_NE(rail, nullptr);
    // Every panel but the controls is the replay view whatever the service
    // (the controls of a service that runs no backtests are the start-up).
    for (BacktestReplayPanel kind : kBacktestReplayPanels) {
        if (kind == BacktestReplayPanel::controls)
            continue;
        // The expected names are built from the panel table itself, so a panel added there is
        // covered without a change here.
        const QString name = QStringLiteral("backtest-replay-") + backtestReplayPanelInfo(kind).id;
        EXPECT_NE(waitFor<FullDesktopBacktestReplay>(name), nullptr) << name.toStdString();
    }
}

// The environment section holds the strategy development panel: the
// hosted runs, and in its preview tab the older code editor showing the
// chosen strategy's generated code.
TEST_F(QuantDashboardFlow, TheEnvironmentSectionShowsTheHostedRunsAndTheChosenStrategysGeneratedCode)
{
    openDashboard();
    ASSERT_TRUE(click(QStringLiteral("quant-section-我的策略")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-strategy-authoring.v1"));
    ASSERT_TRUE(click(QStringLiteral("quant-new-strategy")));
    // The dialog has to be up before it is confirmed; the proposed name is taken as it stands.
    ASSERT_NE(field("quant-create-name"), nullptr);
    ASSERT_TRUE(click(QStringLiteral("quant-create-confirm")));
    ASSERT_TRUE(frameUntil([&] { return state().strategy() == QStringLiteral("New Strategy 1") && !openDialog(); }));

    ASSERT_TRUE(click(QStringLiteral("quant-section-环境与设置")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-environment-settings.v1"));
    ASSERT_NE(waitFor<QWidget>(QStringLiteral("hosted-example")), nullptr);
    ASSERT_TRUE(click(QStringLiteral("hosted-tab-preview")));
    QuantStrategyCodeEditor *code = nullptr;
    // Asked from the editor's own function, so the test does not repeat the rule by which a
    // strategy's name becomes a file name.
    const QString generated = QuantStrategyCodeEditorState::generatedFileName(QStringLiteral("New Strategy 1"));
    ASSERT_TRUE(frameUntil([&] {
        code = named<QuantStrategyCodeEditor>(QString());
        // Documents are not looked at while the editor is still restoring, as the list may yet
        // change.
        if (!code || !code->isVisible() || code->restoring())
            return false;
        const int at = code->state().indexOf(generated);
        // The index is tested first: -1 means the generated file is not there yet, and at() must
        // not be given it.
        return at >= 0 && code->state().documents().at(at).isGenerated;
    }));
    const QuantStrategyCodeEditorState::Document &document = code->state().documents().at(code->state().indexOf(generated));
    // Ties the code to the strategy by its id. A matching file name alone would not prove that it
    // belongs to the chosen one.
    EXPECT_EQ(document.generatedStrategyId, state().strategyId(QStringLiteral("New Strategy 1")));
    EXPECT_TRUE(document.text.contains(QStringLiteral("class "))) << document.text.toStdString();
}

// The strategy search's own clear action shows while there is a filter and
// clears it.
TEST_F(QuantDashboardFlow, TheStrategySearchClearsItsFilter)
{
    openDashboard();
    ASSERT_TRUE(click(QStringLiteral("quant-section-我的策略")));
    auto *search = waitFor<QLineEdit>(QStringLiteral("quant-strategy-search"));
    ASSERT_NE(search, nullptr);
    // The clear button is a QAction of the line edit and no widget, so it is found as the field's
    // child and triggered instead of clicked.
    auto *clear = search->findChild<QAction *>(QStringLiteral("quant-strategy-search-clear"));
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isVisible());
    QTest::keyClicks(search, QStringLiteral("Mom"));
    // The state follows the typing at once, without a wait, and must be emptied together with the
    // field below.
    EXPECT_EQ(state().filter(), QStringLiteral("Mom"));
    EXPECT_TRUE(clear->isVisible());
    clear->trigger();
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_TRUE(state().filter().isEmpty());
    EXPECT_FALSE(clear->isVisible());
}

// A language chosen while the strategy list shows: its header, search and
// sort read in it.
TEST_F(QuantDashboardFlow, TheStrategyListReadsInALanguageChosenWhileItShows)
{
    openDashboard();
    ASSERT_TRUE(click(QStringLiteral("quant-section-我的策略")));
    auto *search = waitFor<QLineEdit>(QStringLiteral("quant-strategy-search"));
    ASSERT_NE(search, nullptr);
    // Reached as the direct parent of the search field; the cast gives null if another widget is
    // put between the two.
    auto *browser = qobject_cast<QuantStrategyBrowser *>(search->parentWidget());
    ASSERT_NE(browser, nullptr);
    const std::optional<AppLocale> before = TranslationLocale::current();
    TranslationLocale::apply(AppLocale::fromName(QStringLiteral("ja_JP")));
    QEvent change(QEvent::LanguageChange);
    // Sent by hand to the browser and handled before the call returns. processEvents then runs
    // what the handler may have queued.
    QCoreApplication::sendEvent(browser, &change);
    QCoreApplication::processEvents();
    // Names Japanese outright instead of asking for the current language, so the expected texts do
    // not depend on the switch being tested.
    const auto japanese = [](const char *text) { return desktopTextForLanguage(QString::fromUtf8(text), QStringLiteral("ja")); };
    EXPECT_EQ(search->placeholderText(), japanese("搜索策略..."));
    EXPECT_EQ(browser->findChild<QPushButton *>(QStringLiteral("quant-new-strategy"))->text(), japanese("新建"));
    EXPECT_EQ(browser->findChild<QPushButton *>(QStringLiteral("quant-strategy-sort"))->text(), japanese("按更新时间"));
    // The number stands in front of the caption, so the end of the text is what is compared.
    EXPECT_TRUE(browser->count()->text().endsWith(japanese(" 个策略"))) << browser->count()->text().toStdString();
    // No language may have been set before, in which case the fallback is applied.
    TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
}

// The project's name and the border under the stages take the colours of a
// scheme chosen while they show.
TEST_F(QuantDashboardFlow, TheProjectHeaderTakesTheColoursOfASchemeChosenWhileItShows)
{
    openDashboard();
    ASSERT_TRUE(click(QStringLiteral("quant-section-我的策略")));
    auto *name = waitFor<QLabel>(QStringLiteral("quant-project-name"));
    ASSERT_NE(name, nullptr);
    // Needed although the loop ends on the light scheme: a failure or exception halfway could
    // leave the dark one in place.
    const auto lightAgain = qScopeGuard([] { ApplicationThemeInstaller::apply(*qApp, Brightness::light); });
    for (const Brightness scheme : {Brightness::dark, Brightness::light}) {
        ApplicationThemeInstaller::apply(*qApp, scheme);
        // Looked up after the scheme was applied and in the form with alpha, since it is searched
        // for as text in the label's style sheet.
        const QString text = FullDesktopPalette::text(name).name(QColor::HexArgb);
        // The label may restyle a little after the scheme changes, so the check waits for the
        // colour instead of reading it once.
        EXPECT_TRUE(test::waitUntil([&] { return name->styleSheet().contains(text); }))
            << int(scheme) << ": " << name->styleSheet().toStdString();
    }
}

// The environment section is kept when left; at the next visit its pages
// show as freshly made ones would: the typed name and the chosen release
// channel gone, the first tab chosen, the code editor made anew.
TEST_F(QuantDashboardFlow, TheKeptEnvironmentSectionOpensInItsOpeningStateAtTheNextVisit)
{
    openDashboard();
    ASSERT_TRUE(click(QStringLiteral("quant-section-环境与设置")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-environment-settings.v1"));
    const QPointer<FullDesktopDockingWorkspace> environment = dashboard()->workspace();
    const QPointer<QLineEdit> name = waitFor<QLineEdit>(QStringLiteral("hosted-name"));
    ASSERT_NE(name, nullptr);
    // Read from the field instead of written out, so the test holds whatever name the form opens
    // with.
    const QString opening = name->text();
    const QPointer<QuantEnvironmentSettings> settings =
        waitFor<QuantEnvironmentSettings>(QStringLiteral("quant-environment-settings"));
    const QPointer<QuantHostedPanel> hosted = waitFor<QuantHostedPanel>(QStringLiteral("quant-hosted-panel"));
    ASSERT_TRUE(settings && hosted);
    QTest::keyClicks(name, QStringLiteral(" typed"));
    // The typed text has reached the page's state, so the reset has to clear both the field and
    // the state behind it.
    ASSERT_EQ(hosted->state().form().name, opening + QStringLiteral(" typed"));
    settings->state().chooseReleaseChannel(PythonSdkReleaseChannel::prerelease);
    // Looks the button up again at each call, so the text comes from the button shown at that
    // moment.
    const auto channel = [&] { return named<QAbstractButton>(QStringLiteral("environment-release-channel"))->text(); };
    ASSERT_EQ(channel(), fullDesktopText(QStringLiteral("预发布版")));
    ASSERT_TRUE(click(QStringLiteral("hosted-tab-preview")));
    const QPointer<QuantStrategyCodeEditor> code = waitFor<QuantStrategyCodeEditor>(QString());
    ASSERT_NE(code, nullptr);

    ASSERT_TRUE(click(QStringLiteral("quant-section-数据管理")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-data-management.v1"));
    ASSERT_TRUE(click(QStringLiteral("quant-section-环境与设置")));
    ASSERT_TRUE(showsWorkspace("tavrin-desk.quant-environment-settings.v1"));
    EXPECT_EQ(dashboard()->workspace(), environment.data());
    // The same settings page, hosted panel and name field are still alive, so the opening values
    // below come from a reset and not from new widgets.
    ASSERT_TRUE(settings && hosted && name);
    EXPECT_EQ(name->text(), opening);
    EXPECT_EQ(hosted->state().form().name, opening);
    EXPECT_EQ(settings->state().releaseChannel(), PythonSdkReleaseChannel::stable);
    EXPECT_EQ(channel(), fullDesktopText(QStringLiteral("正式版")));
    EXPECT_TRUE(hosted->isVisible());
    EXPECT_TRUE(named<QAbstractButton>(QStringLiteral("hosted-tab-python"))->isChecked());
    // The exception among them: the code editor is not reset but destroyed, and a later visit to
    // its tab has to make another.
    EXPECT_TRUE(code.isNull());
    // The form still writes into the page's state.
    QTest::keyClicks(name, QStringLiteral("!"));
    EXPECT_EQ(hosted->state().form().name, opening + QStringLiteral("!"));
}

// The account's service whose storage another holder keeps: the start-up
// panel says why and how to retry.
class HeldLeaseBootstrap final : public QuantScreenBootstrap {
public:
    explicit HeldLeaseBootstrap(QString folder) : folder_(std::move(folder)) {}
    // There is never a service here, which leaves the dashboard nothing to show but the start-up
    // panel in sections that need one.
    std::shared_ptr<QuantScreenService> service() const override { return nullptr; }
    bool installationPending() const override { return false; }
    std::optional<QString> failureText() const override { return failure_; }
    // The body awaits nothing; the co_return at its end makes it a coroutine, as the interface
    // asks. Both kinds of exception are caught inside, so a failure reaches the caller as
    // failureText().
    QCoro::Task<void> install() override
    {
        try {
            // Another holder keeps the lease while the service starts.
            QuantApplicationLease held = QuantApplicationLease::acquire(folder_);
            const auto service =
                QuantApplicationService::create(folder_, {.assets = {}, .runtime = nullptr, .environments = nullptr});
        } catch (const TavrinException &error) {
            failure_ = QStringLiteral("量化本地存储初始化失败：") + error.toString();
        } catch (const std::exception &error) {
            failure_ = QStringLiteral("量化本地存储初始化失败：") + QString::fromUtf8(error.what());
        }
        // Comes after failure_ is set, so that a listener reading failureText() finds the new
        // text.
        changes_.notify();
        co_return;
    }
    const ListenerList<> &changes() const override { return changes_; }

private:
    QString folder_;
    // Empty until install() has failed; the test takes a value here as proof that the lease was
    // refused.
    std::optional<QString> failure_;
    ListenerList<> changes_;
};

TEST_F(QuantDashboardFlow, AHeldStorageLeaseShowsTheRefusedStartUp)
{
    auto bootstrap = std::make_shared<HeldLeaseBootstrap>(dir.filePath(QStringLiteral("held-host")));
    // Run to its end before the dashboard exists, so the dashboard meets a start-up that has
    // already failed.
    test::runTask(bootstrap->install());
    ASSERT_TRUE(bootstrap->failureText().has_value());
    FullDesktopQuantDashboardState::Options options;
    options.bootstrap = bootstrap;
    window = new QWidget;
    auto *column = new QVBoxLayout(window);
    FullDesktopWorkspaceKey key;
    FullDesktopQuantDashboard::Options dashboardOptions;
    dashboardOptions.state = options;
    dashboardOptions.store = layouts;
    // Made directly, without the home view and its slots, because this test needs to pass its own
    // bootstrap in the options.
    auto *dashboard = new FullDesktopQuantDashboard(key, dashboardOptions, window);
    column->addWidget(dashboard);
    window->resize(1280, 800);
    window->show();
    // Data management is a section that needs the service, so the start-up panel shows in its
    // place.
    dashboard->state().tapSection(QStringLiteral("数据管理"));
    auto *panel = waitFor<QuantBootstrapPanel>(QStringLiteral("quant-bootstrap-panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title()->text(), fullDesktopText(QStringLiteral("回测准备")));
    EXPECT_TRUE(panel->failure()->text().startsWith(QStringLiteral("量化本地存储初始化失败：")));
    // The lease's error code is looked for inside the message, which leaves its wording free to
    // change.
    EXPECT_TRUE(panel->failure()->text().contains(QStringLiteral("QUANT_STORAGE_IN_USE")));
    EXPECT_TRUE(panel->hint()->isVisible());
    EXPECT_FALSE(dashboard->state().runtimeStatusForDisplay().ready);
    // The status shown elsewhere must give the same reason as the panel, word for word.
    EXPECT_EQ(dashboard->state().runtimeStatusForDisplay().message, *bootstrap->failureText());
    delete window;
    window = nullptr;
}

} // namespace
} // namespace tavrin
