/*
 * Fills the screen table with the editor's setup and result pages, all opened on the draft and
 * runs that compositionRunPictures makes on first use. Each page keeps the gallery's engine
 * published for as long as it lives, and deletes its child widgets in its own destructor so that
 * they go before that engine is replaced. Picture steps then edit the page's own copy of the
 * draft, press buttons by object name or open dialogs, and return the page or the dialog on top.
 * One further page sets four project status panels side by side, fed by results controllers that
 * it owns.
 */
#include "screenshots/composition_setup_gallery.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_visual_section.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_project_status.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/editing/composition_group_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_rule_editing.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/quant/ziv/results/ziv_composition_results.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_project_results_controller.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "screenshots/bounded_wait.h"
#include "screenshots/composition_run_pictures.h"
#include "screenshots/gallery_parts.h"
#include "screenshots/quant_gallery_host.h"
#include "screenshots/screen_table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QVBoxLayout>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

void deleteChildrenOf(QObject &parent)
{
    // Deleting a child takes it out of its parent's list, so the list is read afresh on each turn
    // instead of being iterated.
    while (!parent.children().isEmpty())
        delete parent.children().constFirst();
}

// The editor in one stage over its own copy of the draft the research
// flow ran: the example cross bound to the demo account's imported bars,
// its backtest and its optimisation finished on the bundled engine.
class SetupPage final : public QWidget {
public:
    SetupPage(const ScreenContext &context, const QString &stage, bool compact) : engine_(context)
    {
        // The engine guard is already in place here. On first use this call makes a guard of its
        // own, runs both jobs, and on return puts this page's engine back.
        const CompositionRunPictures &runs = compositionRunPictures(context);
        backtest_ = runs.backtest;
        KeyTranslator::install();
        // The document is built from the shared JSON, so a row that edits nodes or freezes a form
        // changes only this page's copy.
        document_ = new VisualStrategyDocument(JsonValue(runs.draft), this);
        QuantStrategyCompositionEditor::Options options;
        // Without a host or a service the editor still opens, with no service and an empty dataset
        // list.
        if (const std::shared_ptr<QuantApplicationHost> host = quantGalleryHost(context)) {
            options.service = host->applicationService();
            if (options.service) {
                for (const JsonValue &item : options.service->datasets().items())
                    options.datasets << item.toObject();
            }
        }
        options.document = document_;
        options.stage = stage;
        options.compactResearch = compact;
        options.onSave = []() -> QCoro::Task<void> { co_return; };
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        editor_ = new QuantStrategyCompositionEditor(std::move(options), this);
        column->addWidget(editor_);
    }

    // The editor and its dialogs go while the account's engine is still
    // the published one.
    ~SetupPage() override { deleteChildrenOf(*this); }

    QuantStrategyCompositionEditor &editor() { return *editor_; }
    // The finished backtest's run id.
    const std::optional<QString> &backtest() const { return backtest_; }
    // Needs a draft with a composition. compositionRunPictures creates one before it stores the
    // draft, also when the runs couldn't be made.
    StrategyComposition &composition() { return *document_->composition(); }
    // The first node of the kind in stored order, or an empty id when there is none.
    const QString nodeOf(const QString &kind)
    {
        for (const CompositionNode &node : composition().nodes()) {
            if (node.kind == kind)
                return node.id;
        }
        return QString();
    }

private:
    // C++ destroys members before the QWidget base deletes its children. Without the deletion in
    // the destructor's body, the editor would still be alive after this guard had put the earlier
    // engine back.
    const CompositionAccountEngine engine_;
    VisualStrategyDocument *document_ = nullptr;
    QuantStrategyCompositionEditor *editor_ = nullptr;
    std::optional<QString> backtest_;
};

ScreenEntry row(const char *name, QString stage, bool compact, std::function<QWidget *(SetupPage &)> picture = {},
                QList<QSize> extraSizes = {})
{
    ScreenEntry entry{QString::fromLatin1(name), [stage, compact](const ScreenContext &context) -> std::unique_ptr<QWidget> {
                          return std::make_unique<SetupPage>(context, stage, compact);
                      }};
    // Most rows pass no extra sizes; the compact research row asks for a narrow one, 740 by 900.
    entry.extraSizes = std::move(extraSizes);
    if (picture)
        entry.picture = [picture](QWidget &shown) { return picture(static_cast<SetupPage &>(shown)); };
    return entry;
}

QWidget *topRoute(SetupPage &page)
{
    // Several passes, so that work queued by one event gets its turn before the route is looked
    // up. A dialog opened by a detached task may need this to reach the window.
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
    QWidget *route = FullDesktopDialogRoute::topOf(page.window());
    return route ? route : &page;
}

// Clicks a shown button of the page or of its open dialog.
void press(SetupPage &page, const QString &name)
{
    QApplication::processEvents();
    // While a dialog is open only its own buttons are found, and a button of the page with the
    // same name is left alone. A name that isn't found is ignored, and Qt's click() does nothing
    // on a disabled button, so the picture is then taken without the press.
    QWidget *scope = FullDesktopDialogRoute::topOf(page.window());
    auto *button = (scope ? scope : page.window())->findChild<QAbstractButton *>(name);
    if (button)
        button->click();
    QApplication::processEvents();
}

// One results controller of the draft's project showing the run it names.
std::shared_ptr<ZivProjectResultsController> resultsOf(const QString &project, const std::optional<QString> &run)
{
    auto controller = std::make_shared<ZivProjectResultsController>(project, ZivApplicationBinding::service());
    // The project's runs are read before one is selected by id. Each wait has its own limit of 30
    // seconds, so the two together can take up to a minute.
    waitAtMost(controller->refresh(true), std::chrono::seconds(30));
    // Without an id the controller is left on whatever the refresh gave it.
    if (run)
        waitAtMost(controller->selectRun(*run), std::chrono::seconds(30));
    return controller;
}

// The project status both ways, over the finished runs: a draft without
// composition (its name and the hint), and the draft that ran, in its
// summary, its run details and its trial ranking.
class StatusPage final : public GalleryPage {
public:
    explicit StatusPage(const ScreenContext &context) : engine_(context)
    {
        const CompositionRunPictures &runs = compositionRunPictures(context);
        KeyTranslator::install();
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(12, 12, 12, 12);
        grid->setSpacing(10);
        plain_ = new VisualStrategyDocument(JsonValue(), this);
        plain_->rename(u"趋势跟随 v2"_s, true);
        composed_ = new VisualStrategyDocument(JsonValue(runs.draft), this);
        const QString project = composed_->composition() ? composed_->composition()->projectId() : QString();
        // Two controllers for one project, because each shows a single selected run and the panels
        // need the backtest and the optimisation at the same time.
        backtest_ = resultsOf(project, runs.backtest);
        optimisation_ = resultsOf(project, runs.optimisation);
        // The panels get plain pointers and don't keep a controller alive; the page's shared
        // pointers do that. The draft without a composition has no project to show results for and
        // gets null.
        const auto add = [&](int row, int column, VisualStrategyDocument *document, const QString &view,
                             ZivProjectResultsController *results) {
            auto *card = new GalleryCard(this);
            card->add(new QuantStrategyProjectStatus({.document = document, .view = view, .results = results}, card));
            grid->addWidget(card, row, column);
        };
        add(0, 0, plain_, u"summary"_s, nullptr);
        add(0, 1, composed_, u"summary"_s, backtest_.get());
        add(1, 0, composed_, u"version"_s, backtest_.get());
        add(1, 1, composed_, u"rank"_s, optimisation_.get());
    }

    // The panels go while the account's engine is still the published one.
    ~StatusPage() override { deleteChildrenOf(*this); }

private:
    // Declared first and so destroyed last of the members, after both controllers that were made
    // on this engine.
    const CompositionAccountEngine engine_;
    VisualStrategyDocument *plain_ = nullptr;
    VisualStrategyDocument *composed_ = nullptr;
    // Made before the panels, so they go after them.
    std::shared_ptr<ZivProjectResultsController> backtest_;
    std::shared_ptr<ZivProjectResultsController> optimisation_;
};

// The results stage showing the finished backtest, once its panel has
// read it.
QWidget *loadedResults(SetupPage &page)
{
    // A page without the results panel is drawn as it stands.
    if (auto *results = page.findChild<ZivCompositionResults *>()) {
        waitAtMost(results->controller().refresh(true), std::chrono::seconds(30));
        // The project has an optimisation run as well, so the backtest is picked by its id and not
        // left to the refresh.
        if (page.backtest())
            waitAtMost(results->controller().selectRun(*page.backtest()), std::chrono::seconds(30));
    }
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
    return &page;
}

// The property panel of the first node of that kind.
std::function<QWidget *(SetupPage &)> propertiesOf(const QString &kind)
{
    // The kind is captured by value, since the returned function runs long after the argument is
    // gone.
    return [kind](SetupPage &page) -> QWidget * {
        CompositionNodeEditing::select(page.composition(), CompositionNodeId(page.nodeOf(kind)));
        return &page;
    };
}

} // namespace

QList<ScreenEntry> compositionSetupScreens()
{
    const QString visual = u"可视化"_s;
    return {
        row("composition_node_dialog_trade", visual, false, [](SetupPage &page) -> QWidget * {
            // An ATR stop without an ATR input: the save is refused.
            const QString entry = page.nodeOf(u"entry"_s);
            // The mode is changed on the node before the dialog opens, so the dialog starts from a
            // node already set to atr.
            CompositionNodeEditing::updateNode(page.composition(), CompositionNodeId(entry), u"stopLossMode"_s,
                                               u"atr"_s);
            page.editor().canvas().editNode(entry);
            QApplication::processEvents();
            press(page, u"composition-node-edit-save"_s);
            // The refused save leaves the dialog open, and that dialog is the widget returned
            // here.
            return topRoute(page);
        }),
        row("composition_node_dialog_node", visual, false, [](SetupPage &page) -> QWidget * {
            page.editor().canvas().editNode(page.nodeOf(u"crossUp"_s));
            return topRoute(page);
        }),
        row("composition_research", u"回测配置"_s, false),
        row("composition_research_compact", u"回测配置"_s, true, {}, {QSize(740, 900)}),
        row("composition_optimization_frozen", u"参数优化"_s, false, [](SetupPage &page) -> QWidget * {
            // Only the freeze is pressed, not the start, so the picture shows the frozen form and
            // no new run begins.
            press(page, u"composition-optimization-freeze"_s);
            return &page;
        }),
        row("composition_rules_nested", visual, false, [](SetupPage &page) -> QWidget * {
            StrategyComposition &composition = page.composition();
            const QString entry = page.nodeOf(u"entry"_s);
            // The text returned by each call is the id of the new group, which the next call needs
            // as its parent. The entry's condition becomes an "and" group, which gains a compare
            // and an "or" group, and the consecutive rule goes inside that "or".
            const QString group = CompositionRuleEditing::createRule(composition, CompositionNodeId(entry),
                                                                     CompositionPortId(u"condition"_s), u"and"_s, true).text();
            CompositionGroupEditing::addGroupChild(composition, CompositionNodeId(group), u"compare"_s);
            const QString inner =
                CompositionGroupEditing::addGroupChild(composition, CompositionNodeId(group), u"or"_s).text();
            CompositionGroupEditing::addGroupChild(composition, CompositionNodeId(inner), u"consecutive"_s);
            // The rules view is opened last, when the whole tree is in place.
            page.editor().visualSection()->showRules(true);
            return &page;
        }),
        row("composition_properties_ema", visual, false, propertiesOf(u"ema"_s)),
        row("composition_properties_bars", visual, false, propertiesOf(u"bars"_s)),
        row("composition_properties_entry", visual, false, propertiesOf(u"entry"_s)),
        row("composition_properties_cross", visual, false, propertiesOf(u"crossDown"_s)),
        row("composition_data_sources", visual, false, [](SetupPage &page) -> QWidget * {
            // Detached because the task belongs to a dialog that has to stay open for the picture;
            // awaiting it here would hold up the drawing.
            startDetached(page.editor().showDataSources(), u"gallery data sources"_s);
            return topRoute(page);
        }),
        row("composition_context_settings", visual, false, [](SetupPage &page) -> QWidget * {
            startDetached(page.editor().showContextSettings(), u"gallery strategy settings"_s);
            return topRoute(page);
        }),
        row("composition_results", u"回测结果"_s, false, loadedResults),
        {u"quant_project_status"_s, [](const ScreenContext &context) -> std::unique_ptr<QWidget> {
             // Written out in full because row() makes only SetupPage. No picture step is needed:
             // the constructor has already waited for both controllers to load.
             return std::make_unique<StatusPage>(context);
         }},
    };
}

} // namespace tavrin
