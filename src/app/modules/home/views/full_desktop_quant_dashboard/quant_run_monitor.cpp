#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor.h"

#include "app/data/providers/api_provider.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/presentation/live/quant_live_execution.h"
#include "app/quant/presentation/live/quant_live_python.h"
#include "app/quant/presentation/live/quant_live_journal.h"
#include "app/quant/presentation/live/quant_live_recovery.h"
#include "app/quant/presentation/live/quant_model_order_store.h"
#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_monitor_equity.h"
#include "app/quant/presentation/live/quant_monitor_followers.h"
#include "app/quant/presentation/live/quant_monitor_logs.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/quant/presentation/live/quant_monitor_product.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/container/dependency_container.h"

#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

namespace tavrin {

namespace {

std::shared_ptr<ApiProvider> registeredApi() { return DependencyContainer::instance().tryFind<ApiProvider>(); }

std::optional<QString> textOf(const std::optional<Decimal> &value)
{
    return value ? std::optional<QString>(value->toString()) : std::nullopt;
}

// The composition a live run of the document executes.
StrategyComposition *liveComposition(VisualStrategyDocument &document) { return document.graphForExecution(); }

// What a running Python model must keep: its code files, its environment
// binding and its backtest settings.
QString pythonStamp(VisualStrategyDocument &document)
{
    const std::optional<JsonObject> &binding = document.pythonEnvironment();
    return quantDigest(JsonObject{{QStringLiteral("files"), document.codeFiles()},
                                  {QStringLiteral("binding"), binding ? JsonValue(*binding) : JsonValue()},
                                  {QStringLiteral("settings"), document.pythonBacktest().semantic()}});
}

} // namespace

QuantRunMonitor::QuantRunMonitor(FullDesktopQuantDashboardState &dashboard) : dashboard_(dashboard)
{
    accounts_ = std::make_unique<QuantMonitorAccounts>(QuantMonitorAccounts::Options{.api = &registeredApi});
    products_ = std::make_unique<QuantMonitorProducts>(&registeredApi);
    store_ = std::make_unique<QuantModelOrderStore>(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    positions_ = std::make_unique<QuantMonitorPositions>(*accounts_, *store_);

    // The log follows every change of the positions but their pushed
    // profits, which it never reads.
    logs_ = std::make_unique<QuantMonitorLogs>(QuantMonitorLogs::Options{.account = quantMonitorLogsAccount(*accounts_),
                                                                         .positions = quantMonitorLogsPositions(*positions_),
                                                                         .product = quantMonitorLogsProduct(*products_)});
    equity_ = std::make_unique<QuantMonitorEquity>(quantMonitorEquityOptions(*accounts_));
    execution_ = std::make_unique<QuantLiveExecution>(*positions_, *products_, *logs_, quantDashboardEngineCall());

    executionWatch_ = execution_->subscribe([this] { notify(); });
    accountWatch_ = accounts_->subscribe([this] { accountChanged(); });
    productWatch_ = products_->subscribe([this] { notify(); });
}

QuantRunMonitor::~QuantRunMonitor() { dispose(); }

void QuantRunMonitor::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    alive_.end();
    executionWatch_ = {};
    execution_->dispose();
    logs_->dispose();
    positions_->dispose();
    equity_->dispose();
    accountWatch_ = {};
    accounts_->dispose();
    productWatch_ = {};
    products_->dispose();
}

void QuantRunMonitor::notify()
{
    if (!disposed_)
        changes_.notify();
}

void QuantRunMonitor::accountChanged()
{
    if (disposed_)
        return;
    if (!accounts_->ready())
        products_->clear();
    notify();
    // Another account, or none, drops the model choice and its product.
    if (!accounts_->ready()) {
        modelSelected_ = false;
        pending_.reset();
    }
}

void QuantRunMonitor::shown()
{
    if (loadScheduled_ || accounts_->loadRequested())
        return;
    loadScheduled_ = true;
    const AliveToken::Watch alive = alive_.watch();
    QTimer::singleShot(0, [this, alive] {
        if (alive.expired() || disposed_ || accounts_->loadRequested())
            return;
        startDetached(accounts_->loadAccounts(), QStringLiteral("the run monitor's accounts"));
    });
}

QString QuantRunMonitor::strategy() const { return strategy_.value_or(dashboard_.strategy()); }

std::optional<QString> QuantRunMonitor::accountLabel() const { return accounts_->selectedLabel(); }

void QuantRunMonitor::selectModel(const QString &name)
{
    if (execution_->running() || execution_->starting())
        return;
    logs_->selectModel(name);
    dashboard_.selectStrategy(name);
    strategy_ = name;
    modelSelected_ = true;
    chartTimeframe_.reset();
    notify();
    VisualStrategyDocument &document = dashboard_.documentFor(name);
    StrategyComposition *composition = document.isPython() ? &document.pythonBacktest() : document.composition();
    if (composition)
        startDetached(execution_->selectModel(*composition), QStringLiteral("the run monitor's model"));
    const bool locked = !(composition && CompositionDataBindings::allowsAnyProduct(composition->content()));
    QString ticker = composition ? composition->settings().value(u"symbol") : QString();
    if (ticker.isEmpty())
        ticker = dashboard_.strategyDefinition().symbol;
    startDetached(products_->bind(locked, ticker), QStringLiteral("the run monitor's product"));
}

QCoro::Task<void> QuantRunMonitor::start()
{
    const AliveToken::Watch alive = alive_.watch();
    const QString name = strategy();
    VisualStrategyDocument &document = dashboard_.documentFor(name);
    if (document.isPython()) {
        co_await startPython(document, name);
    } else {
        StrategyComposition *composition = liveComposition(document);
        if (!composition)
            co_return;
        co_await execution_->start(*composition, name);
    }
    if (alive.expired() || disposed_ || execution_->running())
        co_return;
    co_await readPending();
}

QCoro::Task<void> QuantRunMonitor::startPython(VisualStrategyDocument &document, QString name)
{
    const std::shared_ptr<QuantApplicationService> service = dashboard_.applicationService();
    if (!service)
        throw StateError(QStringLiteral("量化运行服务未连接"));
    const PythonStrategyProject project = document.pythonProject();
    const std::optional<JsonObject> &binding = document.pythonEnvironment();
    const QString stamp = pythonStamp(document);
    const QPointer<VisualStrategyDocument> watched(&document);
    auto guard = [watched, stamp] {
        if (!watched || pythonStamp(*watched) != stamp)
            throw StateError(QStringLiteral("Python 项目已修改，请重新启动策略"));
    };
    const JsonValue bindingId = binding ? binding->value(u"binding_id") : JsonValue();
    auto python = std::make_shared<QuantLivePython>(
        project.className(), bindingId.isString() ? std::optional<QString>(bindingId.asString()) : std::nullopt,
        document.codeFiles(), service, project.values(), std::move(guard));
    co_await execution_->start(document.pythonBacktest(), std::move(name), std::move(python));
}

QCoro::Task<void> QuantRunMonitor::readPending()
{
    const AliveToken::Watch alive = alive_.watch();
    const std::optional<QString> wallet = accounts_->walletNumber();
    const std::optional<qint64> coin = accounts_->coin();
    std::optional<QuantLivePendingIntent> pending;
    if (wallet && coin) {
        try {
            const QuantLiveJournalStore store = positions_->journalStore();
            const QuantLiveJournal journal = co_await store.load(*wallet, *coin);
            pending = journal.pending;
        } catch (const std::exception &) {
            // A journal that does not read refuses every start itself.
        }
    }
    if (alive.expired() || disposed_)
        co_return;
    pending_ = std::move(pending);
    notify();
}

QCoro::Task<void> QuantRunMonitor::resolvePending()
{
    const AliveToken::Watch alive = alive_.watch();
    const std::optional<QString> wallet = accounts_->walletNumber();
    const std::optional<qint64> coin = accounts_->coin();
    if (!pending_ || !wallet || !coin)
        co_return;
    const QuantLiveRecordIdentity &intent = pending_->identity();
    const QuantLiveRecovery recovery(positions_->journalStore(),
                                     QuantLiveRecovery::Run{*wallet, *coin, intent.project, intent.market,
                                                            intent.ticker, intent.model});
    QuantMonitorLogs *logs = logs_.get();
    const auto log = [alive, logs](const QString &text) {
        if (!alive.expired())
            logs->add(QuantReplayLogCategory::runtime, QStringLiteral("核对待确认订单"), text);
    };
    try {
        QCoro::Task<QuantLiveRecovery::Resolution> resolving = recovery.resolvePending(*positions_, log);
        co_await std::move(resolving);
    } catch (const std::exception &failure) {
        if (alive.expired())
            co_return;
        logs_->add(QuantReplayLogCategory::runtime, QStringLiteral("核对待确认订单"), exceptionText(failure), true);
    }
    if (alive.expired() || disposed_)
        co_return;
    co_await readPending();
}

QCoro::Task<void> QuantRunMonitor::restart()
{
    const AliveToken::Watch alive = alive_.watch();
    co_await execution_->stop();
    if (alive.expired() || disposed_ || !dashboard_.isMounted())
        co_return;
    co_await start();
}

void QuantRunMonitor::accountMenuOpening()
{
    if (accounts_->error() && accounts_->accounts().isEmpty())
        startDetached(accounts_->loadAccounts(), QStringLiteral("the run monitor's accounts"));
}

void QuantRunMonitor::choose(const QString &kind, const QString &value)
{
    if (kind == u"account") {
        for (const QuantMonitorAccount &account : accounts_->accounts()) {
            if (QString::number(account.coinCode()) == value)
                startDetached(accounts_->select(account.coin), QStringLiteral("the run monitor's account"));
        }
    } else if (kind == u"strategy") {
        selectModel(value);
    } else if (kind == u"market") {
        startDetached(products_->selectMarket(value.toLongLong()), QStringLiteral("the run monitor's market"));
    } else if (kind == u"ticker") {
        if (value == QLatin1String(QuantMonitorHeaderModel::retryValue)) {
            if (!products_->productLocked() && !products_->markets().isEmpty()) {
                if (products_->market())
                    startDetached(products_->selectMarket(products_->market()->marketType), QStringLiteral("the run monitor's market"));
            } else {
                selectModel(dashboard_.strategy());
            }
        } else {
            startDetached(products_->selectTicker(value), QStringLiteral("the run monitor's ticker"));
        }
    }
}

QuantMonitorHeaderInputs QuantRunMonitor::headerInputs() const
{
    QuantMonitorHeaderInputs in;
    in.loadingAccounts = accounts_->loadingAccounts();
    in.switching = accounts_->switching();
    in.accountReady = accounts_->ready();
    in.ordersRead = !accounts_->ordersLoading() && !accounts_->ordersError();
    in.accountError = accounts_->error();
    for (const QuantMonitorAccount &account : accounts_->accounts())
        in.accounts << QuantMonitorHeaderInputs::Account{account.label, account.coinCode()};
    in.selectedAccount = accounts_->selectedLabel();
    in.available = textOf(accounts_->available());
    in.running = execution_->running();
    in.starting = execution_->starting();
    in.status = execution_->status();
    in.modelSelected = modelSelected_;
    const QString name = strategy();
    for (const QuantStrategyEntry &entry : dashboard_.strategies().entries()) {
        const QString version = entry.version.section(QStringLiteral(" · "), 0, 0);
        in.strategies << std::pair{entry.name, version};
        if (entry.name == name)
            in.strategyVersion = version;
    }
    in.strategyName = name;
    for (const QuantBrokerMarket &market : products_->markets())
        in.markets << std::pair{market.marketType, market.label};
    if (products_->market()) {
        in.selectedMarket = products_->market()->label;
        in.selectedMarketType = products_->market()->marketType;
    }
    in.productLocked = products_->productLocked();
    in.productLoading = products_->loading();
    in.productError = products_->error();
    for (const TickerListItemDTO &ticker : products_->tickers())
        in.tickers << QuantMonitorHeaderInputs::Ticker{ticker.ticker.value_or(QString()), ticker.name.value_or(QString())};
    in.detailTicker = products_->ticker();
    in.modelTicker = products_->modelTicker();
    in.canTrade = products_->canTrade();
    in.pendingIntent = pending_.has_value();
    // The display definition: the product's ticker, else the model's own
    // symbol and timeframe once a model is chosen, else the definition's.
    const StrategyComposition *composition = nullptr;
    if (modelSelected_) {
        VisualStrategyDocument &document = dashboard_.documentFor(name);
        composition = document.isPython() ? &document.pythonBacktest() : document.composition();
    }
    const auto context = [composition](QStringView key) {
        const QString *value = composition ? composition->settings().find(key) : nullptr;
        return value ? std::optional<QString>(*value) : std::nullopt;
    };
    in.symbol = in.detailTicker.value_or(context(u"symbol").value_or(dashboard_.strategyDefinition().symbol));
    in.timeframe = context(u"timeframe").value_or(dashboard_.strategyDefinition().timeframe);
    return in;
}

void QuantRunMonitor::setChartTimeframe(QString timeframe)
{
    chartTimeframe_ = std::move(timeframe);
    notify();
}

void QuantRunMonitor::setChartWindow(int seconds)
{
    chartWindow_ = seconds;
    notify();
}

void QuantRunMonitor::setChartSettings(FinancialChartSettings settings)
{
    chartSettings_ = std::move(settings);
    notify();
}

bool QuantRunMonitor::chartActive() const
{
    return modelSelected_ && !products_->disposed() && products_->bound() && !products_->loading() &&
           !products_->error() && products_->market() && products_->detail();
}

QuantMonitorKpis::Figures QuantRunMonitor::figures() const
{
    return {.account = accounts_->selectedLabel(),
            .balance = accounts_->balance(),
            .equity = accounts_->equity(),
            .available = accounts_->available(),
            .floating = accounts_->floating(),
            .margin = accounts_->margin(),
            .frozen = accounts_->frozen()};
}

} // namespace tavrin
