#include "app/quant/ziv/ziv_application_service.h"

#include "app/quant/host/quant_failure_text.h"
#include "app/quant/ziv/pipe_client.h"
#include "app/quant/ziv/ziv_engine_connection.h"
#include "app/quant/ziv/ziv_json.h"
#include "app/quant/ziv/ziv_report_tables.h"
#include "app/quant/ziv/ziv_run_failure_text.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <chrono>
#include <exception>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Poll interval of a running engine run.
constexpr auto kPollInterval = 20ms;

// The parameters of a run method (built outside the coroutines, whose
// frames cannot hold brace-initialised temporaries).
JsonObject runParams(const JsonValue &run, const char16_t *key = nullptr, JsonValue value = {})
{
    JsonObject params;
    params.insert(QStringLiteral("run"), run);
    if (key)
        params.insert(QStringView(key).toString(), std::move(value));
    return params;
}

// Exchanges two characters throughout a text (its own inverse).
void exchange(QString &text, char16_t a, char16_t b)
{
    char16_t *c = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        c[i] = c[i] == a ? b : c[i] == b ? a : c[i];
}

JsonObject openParams(const JsonObject &request)
{
    JsonObject params;
    params.insert(QStringLiteral("request"), request);
    return params;
}

} // namespace

ZivApplicationService::ZivApplicationService(ZivBundleLayout layout, JsonObject manifest)
    : layout_(std::move(layout))
    , manifest_(std::move(manifest))
{
}

std::shared_ptr<ZivApplicationService> ZivApplicationService::create(ZivBundleLayout layout, JsonObject manifest)
{
    return std::shared_ptr<ZivApplicationService>(new ZivApplicationService(std::move(layout), std::move(manifest)));
}

QCoro::Task<void> ZivApplicationService::connect()
{
    const auto self = shared_from_this();
    if (closing_)
        throw StateError(u"引擎服务正在退出"_s);
    if (!connecting_ || connecting_->isFinished()) {
        connecting_.emplace(open());
        emit changed();
    }
    const SharedOperation<void> start = *connecting_;
    std::exception_ptr failure;
    try {
        co_await start.join();
    } catch (...) {
        failure = std::current_exception();
    }
    emit changed();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> ZivApplicationService::open()
{
    const auto self = shared_from_this();
    if (client_ && !client_->closed())
        co_return;
    if (std::shared_ptr<ManagedClient> old = std::exchange(client_, nullptr))
        co_await old->close();
    ZivEngineConnection connection =
        co_await connectZivEngine(layout_, manifest_, u"incompatible engine capabilities"_s);
    capabilities_.clear();
    if (connection.hello.value(u"capabilities").isArray()) {
        for (const JsonValue &token : connection.hello.value(u"capabilities").asArray())
            capabilities_.append(token.toString());
    }
    if (closing_) {
        co_await closeZivClientQuietly(std::move(connection.client));
        throw StateError(u"引擎服务正在退出"_s);
    }
    client_ = std::make_shared<ManagedClient>(std::move(connection.client));
}

QCoro::Task<JsonObject> ZivApplicationService::signalRpc(QString method, JsonObject params)
{
    const auto self = shared_from_this();
    static const QStringList methods = {u"signals.open"_s, u"signals.indicator"_s, u"signals.advance"_s,
                                        u"signals.advance_multi"_s, u"signals.close"_s};
    if (!methods.contains(method))
        throw ArgumentError(method, u"method"_s);
    JsonObject checked = zivJson(QString::fromUtf8(Json::compact(params)), 4194304);
    if (method == u"signals.open" || !client_ || client_->closed()) {
        co_await connect();
        const auto lacks = [this](const QString &token) { return !capabilities_.contains(token); };
        if (lacks(u"signals.external-account/1"_s))
            throw StateError(u"当前内置引擎尚未提供实时规则执行，请更新完整应用"_s);
        if (method == u"signals.indicator" && lacks(u"signals.indicators/1"_s))
            throw StateError(u"当前内置引擎尚未提供 Python 实盘指标，请更新完整应用"_s);
        if (method == u"signals.advance_multi" && lacks(u"signals.multisource/1"_s))
            throw StateError(u"当前内置引擎尚未提供多周期及实时报价执行，请更新完整应用"_s);
    }
    if (!client_)
        throw StateError(u"disconnected"_s);
    const std::shared_ptr<ManagedClient> client = client_;
    co_return co_await client->call(std::move(method), std::move(checked));
}

void ZivApplicationService::setRun(const QString &key, JsonValue value)
{
    if (!liveRun_)
        liveRun_ = JsonObject();
    liveRun_->insert(key, std::move(value));
}

QCoro::Task<JsonObject> ZivApplicationService::runBacktest(JsonObject request, QString csv, JsonObject run)
{
    // Refused at the call, before any work exists.
    if (closing_)
        throw StateError(u"引擎服务正在退出"_s);
    if (running_ && !running_->isFinished())
        throw StateError(u"已有回测正在运行，请先停止"_s);
    return backtestInTurn(std::move(request), std::move(csv), std::move(run));
}

QCoro::Task<JsonObject> ZivApplicationService::backtestInTurn(JsonObject request, QString csv, JsonObject run)
{
    const auto self = shared_from_this();
    stopRequested_ = false;
    liveRun_ = std::move(run);
    setRun(u"phase"_s, u"running"_s);
    setRun(u"stop_requested"_s, false);
    setRun(u"error"_s, JsonValue());
    emit changed();
    running_.emplace(runOnEngine(std::move(request), std::move(csv)));
    const SharedOperation<JsonObject> work = *running_;
    std::exception_ptr failure;
    try {
        JsonObject report = co_await work.join();
        setRun(u"phase"_s, report.value(u"status"));
        setRun(u"report"_s, report);
        emit changed();
        co_return report;
    } catch (...) {
        failure = std::current_exception();
    }
    lastFailure_ = quantFailureText(failure);
    setRun(u"phase"_s, u"failed"_s);
    setRun(u"error"_s, *lastFailure_);
    emit changed();
    std::rethrow_exception(failure);
}

QCoro::Task<JsonObject> ZivApplicationService::runOnEngine(JsonObject request, QString csv)
{
    const auto self = shared_from_this();
    co_await connect();
    const std::shared_ptr<ManagedClient> client = client_;
    const JsonObject opened = co_await client->call(u"backtest.open"_s, openParams(request));
    const JsonValue run = opened.value(u"run");
    // The CSV with its line breaks and "|" exchanged, and the report's pages
    // with their quotes exchanged: neither then needs an escape per line or
    // per quote on the wire (the engine's README).
    exchange(csv, u'\n', u'|');
    for (qsizetype offset = 0; offset < csv.size(); offset += csvPiece)
        co_await client->call(u"backtest.append"_s, runParams(run, u"csv_swapped", csv.mid(offset, csvPiece)));
    csv.clear();
    co_await client->call(u"backtest.start"_s, runParams(run));
    bool cancelSent = false;
    JsonObject polled;
    for (;;) {
        polled = co_await client->call(u"backtest.poll"_s, runParams(run));
        if (polled.value(u"state") != JsonValue(u"running"_s))
            break;
        if (stopRequested_ && !cancelSent) {
            co_await client->call(u"backtest.cancel"_s, runParams(run));
            cancelSent = true;
            continue;
        }
        co_await Clock::current().delay(std::chrono::duration_cast<std::chrono::milliseconds>(kPollInterval));
    }
    if (polled.value(u"state") == JsonValue(u"failed"_s)) {
        co_await client->call(u"backtest.close"_s, runParams(run));
        throw StateError(zivRunFailureText(polled.value(u"code")));
    }
    QByteArray text;
    JsonValue offset = JsonValue(QStringLiteral("0"));
    while (!offset.isNull()) {
        JsonObject params = runParams(run, u"offset", offset);
        params.insert(u"encoding"_s, u"swapped"_s);
        const JsonObject page = co_await client->call(u"backtest.page"_s, params);
        QString part = page.value(u"text").toString();
        exchange(part, u'"', u'\'');
        text += part.toUtf8();
        offset = page.value(u"next_offset");
    }
    co_await client->call(u"backtest.close"_s, runParams(run));
    co_return zivReadableReport(zivJson(QString::fromUtf8(text)));
}

QCoro::Task<void> ZivApplicationService::stop()
{
    const auto self = shared_from_this();
    liveActive_ = false;
    if (!running_ || running_->isFinished())
        co_return;
    stopRequested_ = true;
    setRun(u"stop_requested"_s, true);
    emit changed();
    const SharedOperation<JsonObject> work = *running_;
    try {
        co_await work.join();
    } catch (const std::exception &) {
        // The run's own caller hears of its failure.
    }
}

void ZivApplicationService::pauseLive()
{
    if (liveActive_) {
        liveActive_ = false;
        emit changed();
    }
}

void ZivApplicationService::resumeLive()
{
    if (!liveActive_ && liveRun_ && liveRun_->value(u"phase") == JsonValue(u"playing"_s)) {
        liveActive_ = true;
        emit changed();
    }
}

void ZivApplicationService::stepLive()
{
    pauseLive();
}

void ZivApplicationService::speedLive(int speed)
{
    if (speed != 1 && speed != 2 && speed != 5 && speed != 10 && speed != 20)
        return;
    if (liveSpeed_ != speed) {
        liveSpeed_ = speed;
        emit changed();
    }
}

QCoro::Task<void> ZivApplicationService::shutdown()
{
    const auto self = shared_from_this();
    closing_ = true;
    if (connecting_) {
        const SharedOperation<void> start = *connecting_;
        try {
            co_await start.join();
        } catch (const std::exception &) {
        }
    }
    try {
        co_await stop();
    } catch (const std::exception &) {
    }
    if (client_)
        co_await client_->close();
    if (running_) {
        const SharedOperation<JsonObject> work = *running_;
        try {
            co_await work.join();
        } catch (const std::exception &) {
        }
    }
    emit changed();
}

} // namespace tavrin
