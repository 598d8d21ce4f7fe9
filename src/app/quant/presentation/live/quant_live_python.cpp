/*
 * Runs a Python strategy beside the live executor: closed bars go out to a worker session, and the
 * orders it returns become intents under one shared entry node. The calls build on each other:
 * bind stores the run, environment and instrument that start needs, start stores the run id by
 * which bar finds the session, and decorate works from the bars that bar recorded. Worker messages
 * arrive separately through receive, which fills the chart outputs and holds a failure for the
 * next bar. The executor is held weakly, and start and stop share flags that settle which of them
 * ends a launch.
 */
#include "app/quant/presentation/live/quant_live_python.h"

#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_python_runtime.h"
#include "app/quant/adapters/service/quant_run_folder.h"
#include "app/quant/host/quant_host_failure.h"
#include "app/quant/host/quant_host_service.h"
#include "app/quant/market/quant_broker_instrument_metadata.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/presentation/live/quant_live_account_reads.h"
#include "app/quant/presentation/live/quant_live_run.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

#include <QDateTime>

namespace tavrin {

const QString QuantLivePython::entryNode = QStringLiteral("python.entry");

namespace {

// Qt::ISODate writes whole seconds, so 1700000000123 becomes "2023-11-14T22:13:20Z" and the
// milliseconds are dropped.
QString utcText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODate);
}

// The model node added by bind and the intents made from orders both start from these settings,
// which keeps their symbol, side and protection modes in agreement. With both modes "none" they
// count as unprotected.
JsonObject entrySettings(const QString &ticker)
{
    return JsonObject{{QStringLiteral("symbol"), ticker},
                      {QStringLiteral("side"), QStringLiteral("long")},
                      {QStringLiteral("stopLossMode"), QStringLiteral("none")},
                      {QStringLiteral("takeProfitMode"), QStringLiteral("none")}};
}

bool modelHasNode(const JsonObject &model, const QString &id)
{
    for (const JsonValue &node : model.value(u"nodes").toArray()) {
        if (node.toObject().value(u"id").toString() == id)
            return true;
    }
    return false;
}

// A queued order of the worker as the executor carries it out: a buy opens
// a long position of its quantity, a sell closes that much of the long
// positions the run owns.
QuantLiveIntent orderIntent(const JsonObject &order, const QString &ticker)
{
    const QString side = order.value(u"side").toString();
    const JsonValue quantity = order.value(u"quantity");
    // The quantity has to arrive as text and is passed on unchanged; a JSON number is refused, as
    // is a side other than "buy" or "sell".
    if ((side != u"buy" && side != u"sell") || !quantity.isString())
        throw StateError(QStringLiteral("Python 订单格式无效"));
    QuantLiveIntent intent;
    intent.node = QuantLivePython::entryNode;
    intent.settings = entrySettings(ticker);
    intent.inputs = JsonObject{{QStringLiteral("quantity"), quantity}};
    if (side == u"buy") {
        intent.kind = QStringLiteral("entry");
    } else {
        // An exit keeps the "long" side of the entry settings, since it names the position being
        // reduced and not the direction of the order. closeMode "quantity" limits the close to the
        // ordered amount.
        intent.kind = QStringLiteral("exit");
        intent.settings.insert(QStringLiteral("closeMode"), QStringLiteral("quantity"));
    }
    return intent;
}

// What "context.account" answers during a callback: the executor's last
// verified figures and the positions the run owns.
JsonObject accountRecord(const QuantLiveRun &run)
{
    JsonArray positions;
    for (const OrderItemDTO &position : run.ownedPositions()) {
        const bool longSide = position.orderSide && position.orderSide->wire() == 1;
        positions.append(JsonObject{{QStringLiteral("order_id"), position.orderId ? position.orderId->text() : QString()},
                                    {QStringLiteral("side"), longSide ? QStringLiteral("long") : QStringLiteral("short")},
                                    {QStringLiteral("quantity"),
                                     position.qty ? position.qty->decimal().toString() : QString()}});
    }
    // A figure that is not known yet is sent as an empty JSON value and not as "0", so the worker
    // can tell it from an account without funds.
    const auto text = [](const std::optional<Decimal> &value) {
        return value ? JsonValue(value->toString()) : JsonValue();
    };
    return JsonObject{{QStringLiteral("equity"), text(run.equity)},
                      {QStringLiteral("cash"), text(run.cash)},
                      {QStringLiteral("positions"), positions}};
}

} // namespace

QuantLivePython::QuantLivePython(QString className, std::optional<QString> bindingId, JsonObject files,
                                 std::shared_ptr<QuantApplicationService> service, JsonObject parameters, Guard guard,
                                 Options options)
    : className_(std::move(className)), bindingId_(std::move(bindingId)), files_(std::move(files)),
      service_(std::move(service)), parameters_(std::move(parameters)), guard_(std::move(guard)), options_(options)
{
    // The digest reads the members because the constructor's arguments have already been moved
    // from. An absent binding enters as an empty JSON value, which keeps it distinct from a
    // binding with text.
    identityDigest_ = quantDigest(JsonObject{{QStringLiteral("files"), files_},
                                             {QStringLiteral("parameters"), parameters_},
                                             {QStringLiteral("class"), className_},
                                             {QStringLiteral("binding"), bindingId_ ? JsonValue(*bindingId_) : JsonValue()}});
}

// Locking the weak pointer gives the caller shared ownership for as long as it holds the result,
// so the run cannot vanish between two uses. A run that has already gone throws here.
std::shared_ptr<QuantLiveRun> QuantLivePython::execution() const
{
    std::shared_ptr<QuantLiveRun> run = execution_.lock();
    if (!run)
        throw StateError(QStringLiteral("策略会话已停止或账户、产品发生变化"));
    return run;
}

void QuantLivePython::check(bool read) const
{
    // The stop flag is tested first, so after a stop the caller sees STOPPING and not an error
    // from the guard or from a run that has gone.
    if (stopped_) {
        if (read)
            return;
        throw QuantHostFailure(QStringLiteral("STOPPING"), QStringLiteral("Live session stopped"));
    }
    if (guard_)
        guard_();
    execution()->require(generation_);
}

QCoro::Task<void> QuantLivePython::bind(std::shared_ptr<QuantLiveRun> run)
{
    // This pointer lives in the coroutine frame and keeps the object alive across both awaits,
    // even if the caller drops its own. It requires the object to be owned by a shared_ptr
    // already.
    const std::shared_ptr<QuantLivePython> self = shared_from_this();
    self->execution_ = run;
    if (self->guard_)
        self->guard_();
    auto reading = QuantLiveAccountReads::tickerDetail(run->api(), run->ticker, run->market);
    const ApiBaseResponseModel<TickerDetailDTO> answer = co_await std::move(reading);
    // The project may change while the coroutine is suspended, so the guard runs again after each
    // await before the answer is used.
    if (self->guard_)
        self->guard_();
    const TickerDetailDTO &detail = answer.data;
    // The answer must succeed, name the run's own ticker and carry a tick size above 0, because
    // that size becomes the worker's price_step.
    if (answer.code != 0 || detail.ticker != run->ticker || !detail.tickSize || detail.tickSize->sign() <= 0)
        throw StateError(QStringLiteral("Python 产品价格步长尚未核验"));
    const QString quote = requireBrokerQuoteCurrency(detail.quoteCurrency);
    auto resolving = self->service_->resolveProjectEnvironment(self->bindingId_);
    self->environment_ = co_await std::move(resolving);
    if (self->guard_)
        self->guard_();
    self->instrument_ = JsonObject{{QStringLiteral("instrument_id"), run->ticker},
                                   {QStringLiteral("quote_currency"), quote},
                                   {QStringLiteral("price_step"), detail.tickSize->toString()},
                                   {QStringLiteral("quantity_step"), QStringLiteral("1")},
                                   {QStringLiteral("minimum_quantity"), QStringLiteral("1")},
                                   {QStringLiteral("minimum_notional"), QStringLiteral("0")},
                                   {QStringLiteral("money_step"), QStringLiteral("0.00000001")},
                                   {QStringLiteral("timezone"), QStringLiteral("UTC")},
                                   {QStringLiteral("calendar_id"), QStringLiteral("broker-closed-bars:1")}};
    // The model is changed last, so a refused product or a failed environment leaves it as it was.
    // The node is appended without looking for an existing one, so bind has to run once per
    // object.
    JsonArray nodes = run->model.value(u"nodes").toArray();
    nodes.append(JsonObject{{QStringLiteral("id"), entryNode},
                            {QStringLiteral("kind"), QStringLiteral("entry")},
                            {QStringLiteral("label"), QStringLiteral("Python")},
                            {QStringLiteral("literals"), JsonObject{}},
                            {QStringLiteral("settings"), entrySettings(run->ticker)}});
    run->model.insert(QStringLiteral("nodes"), nodes);
}

QCoro::Task<void> QuantLivePython::start(qint64 generation, qint64 firstOpenMs)
{
    const std::shared_ptr<QuantLivePython> self = shared_from_this();
    self->generation_ = generation;
    // The clock's milliseconds times 1000 form the number: 1700000000123 gives
    // "livepy:1700000000123000". The id is stored before the launch because stop and bar look the
    // run up by it.
    const QString runId = QStringLiteral("livepy:") + QString::number(Clock::current().nowMs() * 1000);
    self->runId_ = runId;
    const std::shared_ptr<QuantLiveRun> run = self->execution();
    // Without a preceding bind the environment is an empty object, and the check on its texts
    // below refuses to launch.
    const JsonObject environment = self->environment_.value_or(JsonObject());
    const JsonValue python = environment.value(u"python");
    const JsonValue sdkRoot = environment.value(u"sdk_root");
    const JsonValue sdkFiles = environment.value(u"sdk_files");
    // Starting from isObject matters: a missing sdk_files would otherwise pass, as the loop would
    // find no member to reject.
    bool filesAreTexts = sdkFiles.isObject();
    for (const JsonMember &member : sdkFiles.toObject())
        filesAreTexts = filesAreTexts && member.value.isString();
    if (!python.isString() || !sdkRoot.isString() || !filesAreTexts)
        throw StateError(QStringLiteral("运行资源未就绪"));
    const JsonValue source = self->files_.value(u"strategy.py");
    if (!source.isString())
        throw StateError(QStringLiteral("Python 项目缺少 strategy.py"));
    if (!self->instrument_ || run->timeframe.isEmpty())
        throw StateError(QStringLiteral("Python 产品价格步长尚未核验"));

    QuantPythonPlan plan;
    plan.mode = QStringLiteral("live");
    plan.python = python.asString();
    plan.worker = environment.value(u"worker").toString();
    plan.sdkRoot = sdkRoot.asString();
    plan.sdkFiles = sdkFiles.toObject();
    plan.runDirectory = quantRunDirectory(self->service_->hostDirectory(), runId);
    plan.source = source.asString().toUtf8();
    plan.className = self->className_;
    plan.parameters = self->parameters_;
    plan.instrument = *self->instrument_;
    plan.timeframe = run->timeframe;
    plan.startTime = QDateTime::fromMSecsSinceEpoch(firstOpenMs, Qt::UTC);
    const JsonObject &assets = self->service_->assets();
    // Each of the four contract assets has to be an object; the first one that is not stops the
    // start before anything is launched.
    for (const QStringView name : {u"schema", u"methods", u"python-api", u"policy"}) {
        if (!assets.value(name).isObject())
            throw StateError(QStringLiteral("量化主机缺少合约文件 ") + name.toString());
        plan.assets.insert(name.toString(), assets.value(name));
    }
    plan.callbackTimeoutMs = self->options_.callbackTimeoutMs;
    plan.capabilities = {QStringLiteral("history.read"), QStringLiteral("account.read"), QStringLiteral("orders.write"),
                         QStringLiteral("indicators.read"), QStringLiteral("plots.write")};
    // The callbacks hold a weak pointer so that the launched run does not keep this object alive;
    // records or text arriving after its destruction are dropped.
    const std::weak_ptr<QuantLivePython> weak = self;
    plan.onMessages = [weak](const QList<JsonObject> &records) {
        if (const auto live = weak.lock())
            live->receive(records);
    };
    plan.onOutput = [weak](const QString &text) {
        if (const auto live = weak.lock())
            live->output(text);
    };
    // While this flag is set, stop only marks the object as stopped and leaves ending the run to
    // the code after the launch.
    self->launching_ = true;
    std::exception_ptr failure;
    try {
        auto launching = self->service_->launchNativePython(std::move(plan), environment, run->name);
        co_await std::move(launching);
    } catch (...) {
        // The exception is held back so that both flags are settled before it leaves; otherwise
        // launching_ would stay true and a later stop would keep waiting on a launch that had
        // ended.
        failure = std::current_exception();
    }
    self->launching_ = false;
    self->launched_ = !failure;
    if (failure)
        std::rethrow_exception(failure);
    // A stop that came during the launch is carried out here. launched_ is cleared before the
    // await, so a further stop call in the meantime returns without ending the run twice.
    if (self->stopped_) {
        self->launched_ = false;
        co_await self->service_->stop(runId);
    }
}

QCoro::Task<QList<QuantLiveIntent>> QuantLivePython::bar(QuantLiveMarketEvent bar, bool warmup)
{
    const std::shared_ptr<QuantLivePython> self = shared_from_this();
    self->check(false);
    // A chart request that failed in receive surfaces here. The stored failure is not cleared, so
    // later bars fail with it too.
    if (self->outputFailure_)
        std::rethrow_exception(self->outputFailure_);
    const std::shared_ptr<QuantLiveRun> run = self->execution();
    // The event carries the close time, so the open lies one duration earlier: an event at
    // 10:05:00 with a durationMs of 300000 opens at 10:00:00.
    const qint64 openMs = bar.timeMs - run->durationMs;
    JsonObject record{{QStringLiteral("instrument_id"), run->ticker},
                      {QStringLiteral("timeframe"), run->timeframe},
                      {QStringLiteral("open_time"), utcText(openMs)},
                      {QStringLiteral("close_time"), utcText(openMs + run->durationMs)}};
    for (const char16_t *key : {u"open", u"high", u"low", u"close", u"volume"})
        record.insert(QString::fromUtf16(key), bar.values.value(QStringView(key)).toString());
    record.insert(QStringLiteral("is_closed"), true);
    record.insert(QStringLiteral("is_warmup"), warmup);
    // The bar joins the history before the session is looked up, so it stays there even if the
    // delivery fails. Past 20000 entries the oldest is removed, which leaves the newest bar last,
    // where decorate expects it.
    self->bars_.append(record);
    if (self->bars_.size() > maximumBars)
        self->bars_.removeFirst();

    const std::shared_ptr<QuantLiveRunSession> session =
        self->runId_ ? self->service_->runtime()->session(*self->runId_) : nullptr;
    // No session means the worker is not running. The host's recorded failure is preferred as the
    // message because it tells why; the general text serves when there is none.
    if (!session) {
        const std::optional<QString> failure =
            self->runId_ ? self->service_->host().getRun(*self->runId_).failure : std::nullopt;
        throw StateError(failure.value_or(QStringLiteral("Python 运行已结束")));
    }
    auto delivering = session->deliver(record, accountRecord(*run));
    const QList<JsonObject> orders = co_await std::move(delivering);
    QList<QuantLiveIntent> intents;
    // One malformed order throws out of the loop, so none of this bar's intents reach the
    // executor.
    for (const JsonObject &order : orders)
        intents.append(orderIntent(order, run->ticker));
    co_return intents;
}

bool QuantLivePython::decorate(JsonObject &result)
{
    if (bars_.isEmpty())
        return false;
    const std::shared_ptr<QuantLiveRun> run = execution_.lock();
    const qint64 closeMs = QDateTime::fromString(bars_.last().value(u"close_time").toString(), Qt::ISODate)
                               .toMSecsSinceEpoch();
    // The limit is the last bar's close, converted from milliseconds to microseconds. The reply is
    // filled before the run is checked, so it still gets its chart data when the executor has gone
    // and only the model update is skipped.
    chartOutputs_.decorate(result, closeMs * 1000);
    if (!run)
        return false;
    QString barsNode;
    for (const JsonValue &node : run->model.value(u"nodes").toArray()) {
        if (node.toObject().value(u"kind").toString() == u"bars") {
            barsNode = node.toObject().value(u"id").toString();
            break;
        }
    }
    bool added = false;
    JsonArray nodes = run->model.value(u"nodes").toArray();
    JsonArray wires = run->model.value(u"wires").toArray();
    for (const QString &series : chartOutputs_.series()) {
        // A series "ema" becomes node "python.plot.ema". Once the model holds that id, later
        // replies skip it, and the method returns false unless another series is new.
        const QString id = QStringLiteral("python.plot.") + series;
        if (modelHasNode(run->model, id))
            continue;
        nodes.append(JsonObject{{QStringLiteral("id"), id},
                                {QStringLiteral("kind"), QStringLiteral("python.plot")},
                                {QStringLiteral("settings"), JsonObject{}}});
        wires.append(JsonObject{{QStringLiteral("from"), barsNode},
                                {QStringLiteral("to"), id},
                                {QStringLiteral("output"), QStringLiteral("close")},
                                {QStringLiteral("input"), QStringLiteral("price")}});
        // Storing the nodes inside the loop lets the next modelHasNode call see the one just
        // added; the wires are not searched, so storing them once afterwards is enough.
        run->model.insert(QStringLiteral("nodes"), nodes);
        added = true;
    }
    if (added)
        run->model.insert(QStringLiteral("wires"), wires);
    return added;
}

QCoro::Task<void> QuantLivePython::stop()
{
    const std::shared_ptr<QuantLivePython> self = shared_from_this();
    // Set before the early returns, so a stop ahead of or during the launch is still remembered
    // and later bars are refused.
    self->stopped_ = true;
    // A launch in progress stops its run itself once it returns.
    if (!self->runId_ || !self->launched_ || self->launching_)
        co_return;
    // Cleared before the await, which makes a repeated stop return early.
    self->launched_ = false;
    const QuantRunSnapshot snapshot = self->service_->host().getRun(*self->runId_);
    // A run that has already finished needs no stop request to the service.
    if (isTerminalRunState(snapshot.state))
        co_return;
    co_await self->service_->stop(*self->runId_);
}

void QuantLivePython::receive(const QList<JsonObject> &records)
{
    // The run may be gone: plots and markers are still committed then, while log messages are
    // skipped.
    const std::shared_ptr<QuantLiveRun> run = execution_.lock();
    for (const JsonObject &record : records) {
        if (record.value(u"kind").toString() != u"context.request")
            continue;
        const JsonObject message = record.value(u"message").toObject();
        const QString method = message.value(u"method").toString();
        const JsonObject payload = message.value(u"params").toObject().value(u"payload").toObject();
        if (method == u"context.plot" || method == u"context.marker") {
            try {
                chartOutputs_.commit(method, payload);
            } catch (...) {
                // The first failure is kept, as it is the one closest to the cause, and the
                // remaining records of the batch are still handled. Throwing here would reach the
                // host's callback and not the executor, which learns of it through bar.
                if (!outputFailure_)
                    outputFailure_ = std::current_exception();
            }
        } else if (method == u"context.log" && run) {
            // The last argument is true only for level "ERROR"; other levels are logged as
            // ordinary lines.
            run->log(QStringLiteral("Python"), payload.value(u"message").toString(), false,
                     payload.value(u"level").toString() == u"ERROR");
        }
    }
}

void QuantLivePython::output(const QString &text)
{
    // Text that arrives after the executor's run has gone is dropped, as there is no log left to
    // hold it.
    if (const std::shared_ptr<QuantLiveRun> run = execution_.lock())
        run->log(QStringLiteral("Python"), text);
}

} // namespace tavrin
