/*
 * Builds the table of marketplace pictures, each with a factory for the widget and a step that
 * brings it into the wanted state. The catalogue's state follows from the address its store is
 * given: the back end loads it, a silent server keeps it waiting and a closed port makes it fail.
 * The empty and detail pictures begin with a loaded catalogue and go on from there, while the
 * publish dialog and the backtest record are built directly from demo data. The waits block the
 * caller but keep events running, so requests proceed meanwhile.
 */
#include "screenshots/marketplace_gallery.h"

#include "screenshots/marketplace_community_gallery.h"

#include "app/modules/home/widgets/marketplace/market_publish_dialog.h"
#include "app/modules/home/widgets/marketplace/quant_marketplace_backtest.h"
#include "app/modules/home/widgets/marketplace/quant_model_detail.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "backend/endpoints/marketplace/marketplace_demo_listings.h"
#include "app/modules/home/widgets/marketplace/quant_model_marketplace.h"
#include "app/modules/home/workbench/marketplace/http_marketplace_api.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/utils/storage/key_value_store.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTcpServer>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Opens the file-backed default container unless the process already has one. Both functions that
// create a store call this first.
void ensureStore()
{
    if (!KeyValueStore::hasDefaultContainer())
        QCoro::waitFor(KeyValueStore::openDefaultContainer(QDir::temp().filePath(QStringLiteral("marketplace-gallery-store.json"))));
}

// Returns when the condition holds or the limit has passed, without telling which. The condition
// is tested before the first pass over the events.
void settleUntil(const std::function<bool()> &done, int limitMs = 20000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A peer that takes connections and never answers: the catalogue stays
// loading.
QUrl silentOrigin()
{
    // The initialiser runs once, so later calls reuse the server and its port. The application
    // object owns it, which keeps it listening after this function returns.
    static QTcpServer *server = [] {
        auto *made = new QTcpServer(qApp);
        // Port 0 lets the system pick a free port; the address below reads it back.
        made->listen(QHostAddress::LocalHost, 0);
        return made;
    }();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/tavrin-bff-app").arg(server->serverPort()));
}

// A port nobody listens on: the catalogue fails.
QUrl refusingOrigin()
{
    // Borrows a free port from the system and gives it up again. Connections to it are refused as
    // long as no other program takes the port in the meantime.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before closing, because a server that does not listen reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/tavrin-bff-app").arg(port));
}

// The common factory of the catalogue pictures, which differ only in the address and in the step
// that follows. The session is empty, so the catalogue is seen signed out, and nothing is
// persisted.
std::unique_ptr<QWidget> catalogue(QUrl base)
{
    ensureStore();
    auto persist = [](JsonObject) -> QCoro::Task<void> { co_return; };
    auto store = std::make_shared<RemoteStrategyMarketplaceStore>(
        std::make_unique<HttpMarketplaceApi>(base, [] { return MarketplaceSession{}; }), persist, JsonValue());
    QuantModelMarketplace::Options options;
    options.store = store;
    options.markets = {QStringLiteral("stock"), QStringLiteral("forex"), QStringLiteral("crypto"), QStringLiteral("etf")};
    options.onAcquire = [](QString, qint64) -> QCoro::Task<void> { co_return; };
    return std::make_unique<QuantModelMarketplace>(std::move(options));
}

// Keeps the origin's scheme, host and port and sets the path under which the store's interface is
// reached.
QUrl backendBase(const ScreenContext &context)
{
    QUrl base = context.backendOrigin;
    base.setPath(QStringLiteral("/tavrin-bff-app"));
    return base;
}

// The cast is unchecked, so this step and those built on it fit only widgets made by catalogue().
QWidget *loaded(QWidget &shown)
{
    auto &page = static_cast<QuantModelMarketplace &>(shown);
    // Ends with the first cards, or after 20 seconds without them. The 300 ms that follow let the
    // events they set off run as well.
    settleUntil([&page] { return !page.cards().isEmpty(); });
    settleUntil([] { return false; }, 300);
    return &shown;
}

// For states that offer no condition to wait on, such as a catalogue that loads for ever: a fixed
// 1.5 seconds.
QWidget *settled(QWidget &shown)
{
    settleUntil([] { return false; }, 1500);
    return &shown;
}

QWidget *withoutMatches(QWidget &shown)
{
    // The cards have to be there first. Before loading the list is empty too, and the wait for no
    // cards below would end at once.
    loaded(shown);
    auto *search = shown.findChild<QLineEdit *>(QStringLiteral("marketplace-search"));
    search->setText(QStringLiteral("没有这样的模型"));
    // Setting the text from code emits textChanged but not textEdited, which Qt keeps for edits by
    // the user, so the signal is sent by hand.
    emit search->textEdited(search->text());
    auto &page = static_cast<QuantModelMarketplace &>(shown);
    settleUntil([&page] { return page.cards().isEmpty(); });
    return settled(shown);
}

QWidget *listingDetail(QWidget &shown)
{
    loaded(shown);
    // Opened once the cards are in, over the same page object, so the picture is the page itself
    // and not a new window.
    static_cast<QuantModelMarketplace &>(shown).openCommunity(QStringLiteral("detail:lin-ema-cross"));
    return settled(shown);
}

// The model detail page of a sample listing, opened from its card, on a tab.
QWidget *modelDetailOn(QWidget &shown, const QString &tab)
{
    loaded(shown);
    auto &page = static_cast<QuantModelMarketplace &>(shown);
    page.openModel(QStringLiteral("sample-macd"));
    // The detail exists only after openModel(). If it did not open, the tab is not chosen and the
    // page is pictured as it stands.
    if (QuantModelDetail *detail = page.modelDetail())
        detail->selectTab(tab);
    return settled(shown);
}

// The publish dialog's frame on a step, for the first demo project, with
// that project's demo backtest attached.
std::unique_ptr<QWidget> publishDialog(const ScreenContext &context, int step)
{
    // The dialog gets a signed-out store and no run of its own; summary and backtest are put on
    // the form before the step is shown.
    ensureStore();
    auto persist = [](JsonObject) -> QCoro::Task<void> { co_return; };
    auto store = std::make_shared<RemoteStrategyMarketplaceStore>(
        std::make_unique<HttpMarketplaceApi>(backendBase(context), [] { return MarketplaceSession{}; }), persist, JsonValue());
    const QString contents = Json::parse(marketplaceDemoProjects()).toObject().value(u"macd").toString();
    auto *body = new MarketPublishDialog(store, nullptr, {.contents = contents, .title = QStringLiteral("MACD 交叉"), .sourceId = QStringLiteral("local-1")});
    body->form().setText(QStringLiteral("summary"), QStringLiteral("MACD 12 / 26 / 9"));
    body->form().backtest = Json::parse(marketplaceDemoBacktests()).toObject().value(u"macd").toObject();
    body->showStep(step);
    QuantWorkbenchScope::apply(*body);
    const auto dialog = FullDesktopDialog<bool>::withActions(QStringLiteral("发布策略"), body, body->actions(),
                                                             {.key = QStringLiteral("market-publish"), .maxWidth = 760});
    // The frame is built without opening the dialog as a route, so that it can be placed in an
    // ordinary widget.
    auto *frame = dialog.buildFrame();
    // Equal to the dialog's maximum width above, so the two numbers belong together.
    frame->setFixedWidth(760);
    frame->setWindowHeight(760);
    auto holder = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(holder.get());
    // Adding the frame makes the holder its parent, so whoever gets the holder owns the frame too.
    // The alignment keeps the frame at its own size, top and centred, where the layout would
    // otherwise stretch it.
    column->addWidget(frame, 0, Qt::AlignHCenter | Qt::AlignTop);
    return holder;
}

// A demo listing's backtest record as a release shows it, its identifiers
// opened.
std::unique_ptr<QWidget> backtestRecord()
{
    auto view = std::make_unique<QScrollArea>();
    auto *record = new QuantMarketplaceBacktest(Json::parse(marketplaceDemoBacktests()).toObject().value(u"kdj").toObject());
    record->setContentsMargins(24, 24, 24, 24);
    // The identifiers are opened as a user would do it, by a click. Without the button the record
    // stays closed.
    if (auto *toggle = record->findChild<QPushButton *>(QStringLiteral("market-backtest-identifiers")))
        toggle->click();
    // The scroll area takes ownership of the record here.
    view->setWidget(record);
    // Lets the record follow the viewport's width; otherwise it would keep its own size.
    view->setWidgetResizable(true);
    QuantWorkbenchScope::apply(*view);
    return view;
}

} // namespace

// Returns eleven entries of its own followed by the community ones. Building the list makes no
// widget and sends no request, since the factories run only when an entry is used.
QList<ScreenEntry> marketplaceScreens()
{
    return QList<ScreenEntry>{
        {QStringLiteral("marketplace_catalogue"), [](const ScreenContext &context) { return catalogue(backendBase(context)); },
         {QSize(860, 800)}, &loaded},
        {QStringLiteral("marketplace_catalogue_loading"), [](const ScreenContext &) { return catalogue(silentOrigin()); }, {},
         &settled},
        {QStringLiteral("marketplace_catalogue_error"), [](const ScreenContext &) { return catalogue(refusingOrigin()); }, {},
         &settled},
        {QStringLiteral("marketplace_catalogue_empty"), [](const ScreenContext &context) { return catalogue(backendBase(context)); },
         {}, &withoutMatches},
        {QStringLiteral("marketplace_listing_detail"), [](const ScreenContext &context) { return catalogue(backendBase(context)); },
         {}, &listingDetail},
        {QStringLiteral("marketplace_model_detail"), [](const ScreenContext &context) { return catalogue(backendBase(context)); },
         {}, [](QWidget &shown) { return modelDetailOn(shown, QStringLiteral("模型概览")); }},
        {QStringLiteral("marketplace_model_detail_code"), [](const ScreenContext &context) { return catalogue(backendBase(context)); },
         {}, [](QWidget &shown) { return modelDetailOn(shown, QStringLiteral("模型源码")); }},
        {QStringLiteral("marketplace_backtest_record"), [](const ScreenContext &) { return backtestRecord(); }, {}, &settled},
        {QStringLiteral("marketplace_publish_intro"), [](const ScreenContext &context) { return publishDialog(context, 0); }, {}, &settled},
        {QStringLiteral("marketplace_publish_usage"), [](const ScreenContext &context) { return publishDialog(context, 1); }, {}, &settled},
        {QStringLiteral("marketplace_publish_preview"), [](const ScreenContext &context) { return publishDialog(context, 2); }, {}, &settled},
    } + marketplaceCommunityScreens();
}

} // namespace tavrin
