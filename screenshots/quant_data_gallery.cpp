/*
 * Builds live quant data-management widgets for pictures, over datasets imported during the run.
 * Each builder goes through world(), which brings up the shared host and, once that has a service,
 * imports one CSV file and one broker download. The dialog builders then show an off-screen
 * workspace, start a dialog's coroutine without waiting for it, and pump the event loop until the
 * wanted child is visible. Those waits have a time limit, so a child that does not appear delays a
 * picture but does not hang the run. The status-line screen feeds hand-set bootstraps to the
 * status widgets instead.
 */
#include "screenshots/quant_data_gallery.h"

#include "app/data/providers/api_provider.h"
#include "app/modules/home/controllers/full_desktop_workspaces.h"
#include "app/modules/home/views/full_desktop_workspace_key.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/quant/adapters/broker/quant_broker_market_data.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/market/quant_data_error.h"
#include "app/quant/presentation/broker_import_form.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/quant/presentation/controllers/quant_application_screen_service.h"
#include "app/quant/presentation/csv_import_form.h"
#include "app/quant/presentation/import_controls.h"
#include "app/quant/presentation/quant_data_import_dialog.h"
#include "app/quant/presentation/quant_data_management_workspace.h"
#include "app/quant/presentation/quant_dataset_catalog_status.h"
#include "app/quant/presentation/quant_dataset_panel.h"
#include "app/quant/presentation/quant_dataset_table.h"
#include "app/quant/presentation/quant_file_picker.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "backend/demo/ticker_list_faults.h"
#include "backend/server/backend_server.h"
#include "screenshots/quant_gallery_host.h"
#include "screenshots/screen_context.h"
#include "screenshots/screen_table.h"

#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Runs the event loop for a fixed wall-clock time. Used where there is no condition to wait for,
// such as letting layout and late repaints settle before the picture.
void pump(int realMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < realMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The condition is tested before any event is processed, so a state already reached returns at
// once. The return value is the condition's state at the end; callers here ignore it and look the
// child up again, which gives null after a timeout.
bool pumpUntil(const std::function<bool()> &done, int limitMs = 20000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Answers every file dialog with the next path it holds.
class GalleryPicker final : public QuantFilePicker {
public:
    QCoro::Task<std::optional<QString>> openFile(QWidget *, QString) override { co_return next; }
    QCoro::Task<std::optional<QString>> saveFile(QWidget *, QString, QString, QString) override { co_return next; }
    QCoro::Task<std::optional<QString>> chooseDirectory(QWidget *, QString) override { co_return next; }
    // Answering does not consume the path: it is given again for each later request until someone
    // replaces it. It stays empty until csvFormScreen sets it.
    std::optional<QString> next;
};

// The run's quant world: the demo account's quant service as the terminal
// composes it, with one CSV and one broker import made once.
struct QuantDataWorld {
    std::shared_ptr<GalleryPicker> picker = std::make_shared<GalleryPicker>();
    std::shared_ptr<QuantScreenBootstrap> host;
    // Set once the one-time imports have been started, whether or not they succeed.
    bool ready = false;

    // Needs a host with a service, since the pointer is not checked here. prepare() returns before
    // its first use of this when there is none.
    QuantDatasetRepository &datasets() const { return host->service()->datasets(); }

    // Runs on each world() call. The ticker faults, the host and the picker are put in place again
    // every time, while the imports below run once.
    void prepare(const ScreenContext &context)
    {
        // The broker import below asks for market 2, which is neither of the two markets given
        // faults here.
        TickerListFaults::set(context.backend->state(), {.emptyMarket = 5, .failingMarket = 6});
        host = quantGalleryHost(context);
        // Registered under the interface type, so code that looks up a QuantFilePicker gets this
        // one and no native dialog opens.
        DependencyContainer::instance().put<QuantFilePicker>(picker);
        // Without a service, ready stays false, so the next screen tries again.
        if (ready || !host->service())
            return;
        // Set before the imports, so a failed one is not repeated for each following screen.
        ready = true;
        quantGalleryCsvDataset(context);
        // A broker download over the local back end's candles.
        auto reader = std::make_shared<QuantBrokerMarketData>();
        QuantBrokerImportRequest request;
        request.market = QuantBrokerMarket{2, QStringLiteral("crypto"), QStringLiteral("电子货币")};
        request.instrumentId = QStringLiteral("ETHUSDT");
        request.timeframe = QStringLiteral("1h");
        request.quoteCurrency = QStringLiteral("USDT");
        request.simulatedPriceStep = QStringLiteral("0.01");
        request.simulatedQuantityStep = QStringLiteral("0.001");
        // The range ends at the last UTC midnight, which leaves out the unfinished current day. A
        // run on 10 January at 15:00 UTC asks for 5 January 00:00 to 10 January 00:00, a span of
        // 120 hours.
        const QDate today = QDateTime::currentDateTimeUtc().date();
        request.end = QDateTime(today, QTime(0, 0), QTimeZone::utc());
        request.start = request.end.addDays(-5);
        try {
            QCoro::waitFor(datasets().importFromBroker([reader, request](std::function<bool()> stop)
                                                           -> QCoro::Task<QuantDatasetJobInput> {
                // The captures of a lambda coroutine live in the lambda object, which may be gone
                // when the coroutine resumes. The outer lambda is therefore a plain function, and
                // the inner one takes what it needs as parameters, which are copied into the
                // coroutine frame and survive the co_await.
                return [](std::shared_ptr<QuantBrokerMarketData> from, QuantBrokerImportRequest wanted,
                          std::function<bool()> stopped) -> QCoro::Task<QuantDatasetJobInput> {
                    const QuantBrokerDownload download = co_await from->download(wanted, stopped);
                    co_return QuantDatasetJobInput{JsonObject{{QStringLiteral("spec"), download.spec}}, download.bytes};
                }(reader, request, std::move(stop));
            }));
        } catch (const std::exception &) {
            // The pictures show the failure in the error line then.
        }
    }
};

// One world serves the whole run, so datasets imported for the first screen are there for the
// later ones. The reference stays valid until the program exits.
QuantDataWorld &world(const ScreenContext &context)
{
    static QuantDataWorld made;
    made.prepare(context);
    return made;
}

// The quant destination's data-management workspace, held with its key.
class DataWorkspaceScreen : public QWidget {
public:
    DataWorkspaceScreen()
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(8, 8, 8, 8);
        // Each screen gets a new in-memory store, so a workspace layout changed in one picture
        // does not carry over to the next.
        body_ = QuantDataManagementWorkspace::factory(std::make_shared<test::MemoryWorkspaceStore>())(
            FullDesktopWorkspaces::quantDataManagement(), key_, this);
        column->addWidget(body_);
    }
    // Members are destroyed before QWidget deletes its children, so without this the body would
    // outlive key_, which it was built with. Deleting the body here also takes it off the parent's
    // child list, so it is not deleted twice.
    ~DataWorkspaceScreen() override { delete body_; }

    // Searches all descendants and skips panels whose state has no service. Null means that no
    // usable panel exists, and callers must check for it.
    QuantDatasetPanel *panel() const
    {
        for (QuantDatasetPanel *found : findChildren<QuantDatasetPanel *>()) {
            if (found->state().service())
                return found;
        }
        return nullptr;
    }

private:
    FullDesktopWorkspaceKey key_;
    QWidget *body_ = nullptr;
};

// Common start of the workspace pictures. The imports are done before the widget is built, so the
// table has rows to load. With no rows at all the wait runs to its 20 second limit and the
// workspace is returned as it stands.
std::unique_ptr<DataWorkspaceScreen> dataWorkspace(const ScreenContext &context)
{
    world(context);
    auto screen = std::make_unique<DataWorkspaceScreen>();
    // The widget is laid out and counts as visible without a window appearing. The show() call is
    // still needed, because shownChild accepts visible widgets only.
    screen->setAttribute(Qt::WA_DontShowOnScreen);
    screen->resize(1280, 800);
    screen->show();
    pumpUntil([&] {
        QuantDatasetPanel *panel = screen->panel();
        return panel && panel->table()->rows().rowCount() > 0;
    });
    pump(100);
    return screen;
}

// Several widgets may share an object name while only one is on view, so hidden matches are passed
// over. The name is read as UTF-8 because one caller passes Chinese characters. The result still
// belongs to root.
template <typename T>
T *shownChild(QWidget &root, const char *name)
{
    for (T *found : root.findChildren<T *>(QString::fromUtf8(name))) {
        if (found->isVisible())
            return found;
    }
    return nullptr;
}

// The workspace with the import dialog open, on a tab, filled as shown.
std::unique_ptr<QWidget> importDialogScreen(const ScreenContext &context, bool broker)
{
    std::unique_ptr<DataWorkspaceScreen> screen = dataWorkspace(context);
    QuantDatasetPanel *panel = screen->panel();
    // Without a dataset service the workspace shows its notice instead of a panel.
    if (!panel)
        return screen;
    // Started detached so that this function can go on to fill the dialog while it is open.
    startDetached(panel->showImportDialog(), QStringLiteral("the gallery's import dialog"));
    pumpUntil([&] { return shownChild<QuantDataImportContent>(*screen, "dataset-import-dialog") != nullptr; });
    auto *content = shownChild<QuantDataImportContent>(*screen, "dataset-import-dialog");
    if (!content)
        return screen;
    if (!broker) {
        content->setMode(BrokerImportFormState::Mode::csv);
        pump(100);
        return screen;
    }
    // Markets and tickers arrive in two steps, and the second load needs a market from the first.
    // If no markets come, nothing is loaded and both waits run out, so the picture takes up to 40
    // seconds and shows an unfilled form.
    pumpUntil([&] { return !content->catalog()->markets().isEmpty(); });
    for (const QuantBrokerMarket &market : content->catalog()->markets()) {
        if (market.code == QLatin1String("crypto"))
            startDetached(content->catalog()->loadTickers(market), QStringLiteral("the gallery's instruments"));
    }
    pumpUntil([&] { return !content->catalog()->tickers().isEmpty(); });
    if (BrokerImportForm *form = content->brokerForm()) {
        for (const QuantBrokerTicker &ticker : content->catalog()->tickers()) {
            if (ticker.ticker == QLatin1String("BTCUSDT")) {
                // The visible text and the catalogue's selection are two separate states, so both
                // are set to the same ticker.
                form->tickerInput()->setText(ticker.label());
                content->catalog()->selectTicker(ticker);
            }
        }
    }
    if (auto *quote = shownChild<QLineEdit>(*screen, "dataset-api-quote-unit"))
        quote->setText(QStringLiteral("USDT"));
    pump(100);
    return screen;
}

std::unique_ptr<QWidget> csvFormScreen(const ScreenContext &context)
{
    QuantDataWorld &made = world(context);
    std::unique_ptr<DataWorkspaceScreen> screen = dataWorkspace(context);
    // Set before the import starts, because the picker answers with whatever it holds when asked.
    made.picker->next = quantGalleryCsvPath();
    QuantDatasetPanel *panel = screen->panel();
    // Without a dataset service the workspace shows its notice instead of a panel.
    if (!panel)
        return screen;
    // The lambda keeps a plain pointer to the panel, which the returned screen owns, so the screen
    // must outlive the form's work.
    startDetached(panel->state().act([panel] {
                      return importCsv(panel, panel->state().service(), [] {});
                  }),
                  QStringLiteral("the gallery's CSV form"));
    pumpUntil([&] { return shownChild<QWidget>(*screen, "dataset-csv-form") != nullptr; });
    if (auto *quote = shownChild<QLineEdit>(*screen, "csv-import-计价币种"))
        quote->setText(QStringLiteral("USDT"));
    pump(100);
    return screen;
}

std::unique_ptr<QWidget> calendarScreen(const ScreenContext &context)
{
    // Builds on the filled broker dialog, since the start-date field belongs to that tab. When the
    // field is not on view nothing is clicked, and the wait below runs to its limit.
    std::unique_ptr<QWidget> screen = importDialogScreen(context, true);
    if (auto *start = shownChild<ImportDateField>(*screen, "dataset-api-start"))
        start->click();
    pumpUntil([&] { return shownChild<QWidget>(*screen, "import-calendar") != nullptr; });
    pump(100);
    return screen;
}

std::unique_ptr<QWidget> deleteDialogScreen(const ScreenContext &context)
{
    std::unique_ptr<DataWorkspaceScreen> screen = dataWorkspace(context);
    QuantDatasetPanel *panel = screen->panel();
    // Without a dataset service the workspace shows its notice instead of a panel.
    if (!panel)
        return screen;
    // Ticking comes first, because the deletion works on the selected rows. The dialog is pictured
    // open and gets no answer from this function.
    panel->state().setAllTicked(true, panel->state().rows());
    startDetached(panel->deleteSelectedDatasets(), QStringLiteral("the gallery's delete dialog"));
    pumpUntil([&] { return shownChild<QWidget>(*screen, "dataset-confirm-delete") != nullptr; });
    pump(100);
    return screen;
}

std::unique_ptr<QWidget> errorLineScreen(const ScreenContext &context)
{
    std::unique_ptr<DataWorkspaceScreen> screen = dataWorkspace(context);
    QuantDatasetPanel *panel = screen->panel();
    // Without a dataset service the workspace shows its notice instead of a panel.
    if (!panel)
        return screen;
    // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
    // exception is then stored in the task and comes out where act() awaits it, instead of leaving
    // the call itself.
    QCoro::waitFor(panel->state().act([]() -> QCoro::Task<void> {
        throw QuantDataError(QStringLiteral("DATA_GAP"), QStringLiteral("missing bar"), 12);
        co_return;
    }));
    // Refreshed only after act() has finished, so the panel redraws with the error already
    // handled.
    panel->refreshNow();
    pump(100);
    return screen;
}

// A bootstrap in one of the status line's states.
class PicturedBootstrap final : public QuantScreenBootstrap {
public:
    std::shared_ptr<QuantScreenService> service() const override { return current; }
    bool installationPending() const override { return pending; }
    std::optional<QString> failureText() const override { return failure; }
    QCoro::Task<void> install() override { co_return; }
    const ListenerList<> &changes() const override { return channel; }

    std::shared_ptr<QuantScreenService> current;
    bool pending = false;
    std::optional<QString> failure;
    ListenerList<> channel;
};

// Stacks one captioned status line for each state in a single picture.
class StatusStatesScreen : public QWidget {
public:
    explicit StatusStatesScreen(const ScreenContext &context)
    {
        QuantDataWorld &made = world(context);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(16);
        const auto add = [&](const char *title, std::shared_ptr<PicturedBootstrap> bootstrap) {
            auto *caption = new QLabel(QString::fromLatin1(title), this);
            caption->setStyleSheet(QStringLiteral("color: gray; font-size: 10px;"));
            column->addWidget(caption);
            bootstraps_.push_back(bootstrap);
            column->addWidget(new QuantDatasetCatalogStatus(bootstrap, this));
        };
        auto pending = std::make_shared<PicturedBootstrap>();
        pending->pending = true;
        add("installing", pending);
        auto failed = std::make_shared<PicturedBootstrap>();
        failed->failure = QStringLiteral("Bad state: 数据服务正在关闭");
        add("failed", failed);
        auto ready = std::make_shared<PicturedBootstrap>();
        // If the host has no service, this entry has the same field values as the "not connected"
        // one below.
        ready->current = made.host->service();
        add("ready with datasets", ready);
        auto empty = std::make_shared<PicturedBootstrap>();
        // Another host folder's service, with no datasets in it yet.
        emptyService_ = QuantApplicationService::create(
            emptyStore_.path(), {.assets = quantHostAssets(), .runtime = nullptr, .environments = nullptr});
        empty->current = std::make_shared<QuantApplicationScreenService>(emptyService_);
        // Waited for before the status line is built, so it sees an initialised repository without
        // datasets and not one still loading.
        QCoro::waitFor(empty->current->datasets().initialize());
        add("ready, empty", empty);
        add("not connected", std::make_shared<PicturedBootstrap>());
        column->addStretch(1);
    }

    // Shutdown is waited for while the members still exist. They are then destroyed in reverse
    // order of declaration, so the temporary folder, declared first, is removed last, after the
    // service has stopped using it.
    ~StatusStatesScreen() override
    {
        if (emptyService_)
            QCoro::waitFor(emptyService_->shutdown());
    }

private:
    QTemporaryDir emptyStore_;
    std::shared_ptr<QuantApplicationService> emptyService_;
    std::vector<std::shared_ptr<PicturedBootstrap>> bootstraps_;
};

} // namespace

// The widgets are built when an entry's function is called, not when the list is made. Each
// builder reaches world() itself, so none relies on another having run before it. The lambda
// around dataWorkspace turns its narrower pointer type into the QWidget pointer the others already
// return.
QList<ScreenEntry> quantDataScreens()
{
    return {
        {QStringLiteral("quant_data_workspace"),
         [](const ScreenContext &context) -> std::unique_ptr<QWidget> { return dataWorkspace(context); }},
        {QStringLiteral("quant_import_dialog_broker"),
         [](const ScreenContext &context) { return importDialogScreen(context, true); }},
        {QStringLiteral("quant_import_dialog_csv"),
         [](const ScreenContext &context) { return importDialogScreen(context, false); }},
        {QStringLiteral("quant_csv_import_form"), &csvFormScreen},
        {QStringLiteral("quant_import_calendar"), &calendarScreen},
        {QStringLiteral("quant_delete_dialog"), &deleteDialogScreen},
        {QStringLiteral("quant_dataset_error_line"), &errorLineScreen},
        {QStringLiteral("quant_catalog_status_states"),
         [](const ScreenContext &context) -> std::unique_ptr<QWidget> {
             auto screen = std::make_unique<StatusStatesScreen>(context);
             screen->setAttribute(Qt::WA_DontShowOnScreen);
             screen->show();
             pump(200);
             return screen;
         }},
    };
}

} // namespace tavrin
