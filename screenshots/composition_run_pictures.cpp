/*
 * Prepares, once per program run, the finished runs that the composition pages show. It binds the
 * example strategy to the imported bars, narrows its parameters, and drives a hidden editor by
 * pressing its freeze and start buttons, first for a backtest and then for an optimisation of the
 * same draft. While this happens a guard object keeps the gallery's engine published, because the
 * run helper takes its engine from that shared binding. The result is kept in a static and handed
 * out by reference, with an empty run id wherever a step didn't complete.
 */
#include "screenshots/composition_run_pictures.h"

#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "screenshots/quant_gallery_host.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QVBoxLayout>

#include <chrono>
#include <functional>
#include <memory>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// Turns the event loop until the condition holds or the limit passes.
bool turnUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit)
{
    QElapsedTimer waited;
    waited.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // turning the loop at all. The short sleep keeps the wait from spinning when there are no
    // events.
    while (!condition()) {
        if (waited.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// The editor in one stage over the draft, as the research flow uses it:
// the freeze pressed, then the start, then the loop turned until the
// engine's run of the draft's project ends; the run's id when it
// completed.
std::optional<QString> runThroughTheEditor(VisualStrategyDocument &draft, const QString &stage, const QString &freeze,
                                           const std::shared_ptr<QuantApplicationService> &service)
{
    QuantStrategyCompositionEditor::Options options;
    options.document = &draft;
    options.stage = stage;
    options.service = service;
    for (const JsonValue &item : service->datasets().items())
        options.datasets << item.toObject();
    options.onSave = []() -> QCoro::Task<void> { co_return; };
    // The window is never shown. It owns the editor and goes at the end of this function, while
    // the draft belongs to the caller and keeps what the editor wrote into it.
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *editor = new QuantStrategyCompositionEditor(std::move(options), &window);
    column->addWidget(editor);
    window.resize(1280, 900);
    editor->refresh();
    // Tells a missing or disabled button from a pressed one, so that a step the form doesn't allow
    // ends the whole attempt. Events are handled before the search, for buttons still to be built
    // or enabled, and after the click, for what it queued.
    const auto press = [&](const QString &name) {
        QCoreApplication::processEvents();
        auto *button = window.findChild<QAbstractButton *>(name);
        if (!button || !button->isEnabled())
            return false;
        button->click();
        QCoreApplication::processEvents();
        return true;
    };
    if (!press(freeze))
        return std::nullopt;
    const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service();
    if (!engine || !press(u"composition-native-start"_s))
        return std::nullopt;
    const QString project = draft.composition()->projectId();
    // No live run, or one that belongs to another project, counts as not ended. A failed run does
    // count as ended, but only a completed one gives an id below.
    const auto ended = [&] {
        const std::optional<JsonObject> &run = engine->liveRun();
        if (!run || run->value(u"project").toObject().value(u"project_id").toString() != project)
            return false;
        const QString phase = run->value(u"phase").toString();
        return phase == u"completed" || phase == u"failed";
    };
    // The report is expanded for the views after the phase is set.
    if (!turnUntil([&] { return ended() && engine->liveRun()->contains(u"report"_s); }, std::chrono::seconds(90))
        || engine->liveRun()->value(u"phase").toString() != u"completed")
        return std::nullopt;
    return engine->liveRun()->value(u"id").toString();
}

} // namespace

CompositionAccountEngine::CompositionAccountEngine(const ScreenContext &context)
{
    // Made (and published) on the host's first use, before what was
    // published is kept.
    std::shared_ptr<ZivApplicationService> engine = quantGalleryEngine(context);
    before_ = ZivApplicationBinding::service();
    ZivApplicationBinding::publish(std::move(engine));
}

// Guards may nest, and must then go in reverse order. If engine A was published first, the inner
// guard gives back the gallery's engine and the outer one gives back A. This happens when a page
// that holds a guard calls compositionRunPictures.
CompositionAccountEngine::~CompositionAccountEngine() { ZivApplicationBinding::publish(std::move(before_)); }

std::optional<QString> compositionValidationDataset(const ScreenContext &context)
{
    // Filled only by an import that worked; after a failed open or import the next call tries
    // again.
    static std::optional<QString> imported;
    if (imported)
        return imported;
    QFile source(quantGalleryCsvPath());
    if (!source.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<QByteArray> lines = source.readAll().split('\n');
    // A newline at the end of the file leaves an empty last piece after the split, which would
    // otherwise count as one of the 40 lines to drop.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() > 41)
        lines.resize(lines.size() - 40);
    const QString path = quantGallerySupport() + u"/btc-hourly-validation.csv"_s;
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return std::nullopt;
    // The join puts newlines only between lines, so the last one is added by hand.
    copy.write(lines.join('\n') + '\n');
    // Closing flushes the copy to disk before the import opens it by its path.
    copy.close();
    imported = quantGalleryImport(context, path);
    return imported;
}

const CompositionRunPictures &compositionRunPictures(const ScreenContext &context)
{
    static std::optional<CompositionRunPictures> made;
    if (made)
        return *made;
    // Set before the work starts, so every way out leaves a result behind. If something below is
    // missing, later calls return that same result and don't try the runs again.
    made.emplace();
    const CompositionAccountEngine engine(context);
    VisualStrategyDocument draft;
    draft.rename(u"EMA 趋势"_s, true);
    draft.createComposition(true);
    const std::shared_ptr<QuantApplicationHost> host = quantGalleryHost(context);
    const std::shared_ptr<QuantApplicationService> service = host ? host->applicationService() : nullptr;
    const std::optional<QString> dataset = quantGalleryCsvDataset(context);
    const std::optional<QString> validation = compositionValidationDataset(context);
    if (!service || !dataset || !validation) {
        // Without the service or either dataset nothing can run, but the pages still get a draft
        // with a composition to open.
        made->draft = draft.toJson();
        return *made;
    }
    StrategyComposition &composition = *draft.composition();
    CompositionContextConfiguration::configureProductScope(composition, u"fixed"_s);
    // The id alone isn't enough for selectDataset, which also takes the instrument and the
    // timeframe; both are read from the dataset's record.
    for (const JsonValue &item : service->datasets().items()) {
        const JsonObject record = item.toObject();
        if (record.value(u"dataset_id").toString() == *dataset)
            CompositionContextConfiguration::selectDataset(
                composition, *dataset, record.value(u"instrument").toObject().value(u"instrument_id").toString(),
                record.value(u"timeframe").toString());
    }
    CompositionContextConfiguration::configure(composition, u"trainingDataset"_s, *dataset);
    CompositionContextConfiguration::configure(composition, u"validationDataset"_s, *validation);
    // Periods that 240 hourly bars warm up, and a grid of nine trials.
    const struct {
        QString id;
        QString value;
        QString minimum;
        QString maximum;
        QString step;
    } periods[] = {{u"fast_period"_s, u"10"_s, u"10"_s, u"12"_s, u"1"_s}, {u"slow_period"_s, u"30"_s, u"30"_s, u"34"_s, u"2"_s}};
    // The fast period tries 10, 11 and 12, the slow one 30, 32 and 34, and 3 times 3 makes the
    // nine trials. The longest fast period stays below the shortest slow one, so the two averages
    // never swap roles.
    for (const auto &period : periods) {
        CompositionParameterEditing::editParameter(composition, CompositionParameterId(period.id), u"maximum"_s, period.maximum);
        CompositionParameterEditing::editParameter(composition, CompositionParameterId(period.id), u"minimum"_s, period.minimum);
        CompositionParameterEditing::editParameter(composition, CompositionParameterId(period.id), u"value"_s, period.value);
        CompositionParameterEditing::editParameter(composition, CompositionParameterId(period.id), u"step"_s, period.step);
    }
    // An order the run's cash cap holds at these prices.
    for (const CompositionNode &node : composition.nodes()) {
        if (node.kind == u"entry")
            CompositionNodeEditing::updateNode(composition, CompositionNodeId(node.id), u"cashCap"_s, u"50000.00"_s);
    }
    // Waits for the selection to finish before the first editor is built on the service.
    QCoro::waitFor(service->datasets().select(*dataset));
    made->backtest = runThroughTheEditor(draft, u"回测配置"_s, u"composition-research-freeze"_s, service);
    made->optimisation = runThroughTheEditor(draft, u"参数优化"_s, u"composition-optimization-freeze"_s, service);
    // A last run of a copy under another project: the engine's live run then
    // belongs to no page, so no page's results follow it off the run they show.
    VisualStrategyDocument other;
    // Creates the composition that the next line assigns into; without it there would be nothing
    // behind the pointer.
    other.createComposition(false);
    *other.composition() = composition.copyForImport();
    runThroughTheEditor(other, u"回测配置"_s, u"composition-research-freeze"_s, service);
    made->draft = draft.toJson();
    return *made;
}

} // namespace tavrin
