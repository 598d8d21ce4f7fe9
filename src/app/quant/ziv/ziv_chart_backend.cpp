/*
 * Runs indicator studies on an engine peer for the charts. A calculation takes its turn in queue_,
 * cancels the idle timer, connects if no live client is held and calls the engine; the timer is
 * armed again when it ends, failed or not. Column requests first try the chart's session, which
 * sends only the bars that changed, and fall back to a full "chart.calculate" when
 * sessionColumns() gives nothing. peer_ rises with each new client, so sessions remembered from an
 * earlier one are recognised as stale.
 */
#include "app/quant/ziv/ziv_chart_backend.h"

#include "app/quant/ziv/pipe_client.h"
#include "app/quant/ziv/ziv_call_failure.h"
#include "app/quant/ziv/ziv_engine_connection.h"
#include "app/quant/ziv/ziv_bundle_manifest.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"
#include "candlegraph/utils/chart_study_bars.h"
#include "candlegraph/utils/chart_study_calculator.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

namespace tavrin {

namespace {

// The static is built on first use, and callers assign through the returned reference to install
// or replace the backend.
std::shared_ptr<ZivChartBackend> &installedSlot()
{
    static std::shared_ptr<ZivChartBackend> backend;
    return backend;
}

QString notReady()
{
    return QStringLiteral("ZIV 指标引擎未就绪");
}

// The match is exact and case-sensitive: "MA" counts, "ma" does not.
bool isProfessionalKind(const QString &kind)
{
    return kind == QLatin1String("MA") || kind == QLatin1String("BOLL") || kind == QLatin1String("ATR") ||
           kind == QLatin1String("ADX") || kind == QLatin1String("VWAP");
}

// One such study is enough: profileFor() then picks the professional profile for the whole
// request.
bool hasProfessionalStudy(const JsonArray &studies)
{
    for (const JsonValue &study : studies) {
        if (study.isObject() && isProfessionalKind(study.asObject().value(u"kind").toString()))
            return true;
    }
    return false;
}

// The bar records from `from` on as the session takes them: one list of
// texts per market key.
JsonObject barColumns(const JsonArray &bars, qsizetype from)
{
    static const std::array<QString, 6> keys{QStringLiteral("time"), QStringLiteral("open"), QStringLiteral("high"),
                                             QStringLiteral("low"), QStringLiteral("close"), QStringLiteral("volume")};
    // Bars with the times 1, 2, 3 and from 1 give "time" the list [2, 3]. Each bar adds one entry
    // to each column, even where it lacks the key, so an index means the same bar in all six. from
    // must not exceed the bar count, or the reserved size turns negative.
    std::array<JsonArray, 6> columns;
    for (JsonArray &column : columns)
        column.reserve(bars.size() - from);
    for (qsizetype i = from; i < bars.size(); ++i) {
        const JsonObject bar = bars.at(i).toObject();
        for (std::size_t k = 0; k < keys.size(); ++k)
            columns[k].append(bar.value(keys[k]));
    }
    JsonObject out;
    out.reserve(qsizetype(keys.size()));
    for (std::size_t k = 0; k < keys.size(); ++k)
        out.append(keys[k], std::move(columns[k]));
    return out;
}

} // namespace

ZivChartBackend::ZivChartBackend(ZivBundleLayout layout, JsonObject manifest)
    : layout_(std::move(layout)), manifest_(std::move(manifest))
{
}

std::shared_ptr<ZivChartBackend> ZivChartBackend::create(ZivBundleLayout layout, JsonObject manifest)
{
    // The constructor is private, which std::make_shared could not reach.
    return std::shared_ptr<ZivChartBackend>(new ZivChartBackend(std::move(layout), std::move(manifest)));
}

void ZivChartBackend::install()
{
    // The canonical path resolves symbolic links, so a start through a link elsewhere still finds
    // the bundle that holds the real executable.
    installFrom(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
}

void ZivChartBackend::installFrom(const QString &executablePath)
{
    if (installedSlot())
        return;
    ZivBundleLayout layout = ZivBundleLayout::forExecutable(executablePath);
    JsonObject manifest = ZivBundleManifest::read(layout.manifestPath);
    auto backend = create(std::move(layout), std::move(manifest));
    installedSlot() = backend;
    // Both callbacks own a share of the backend, so it lives as long as they do, even after the
    // slot has been given another one.
    ChartStudyCalculator::install(
        [backend](JsonArray bars, JsonArray studies, std::optional<QString> profile) {
            return backend->calculate(std::move(bars), std::move(studies), std::move(profile));
        },
        [backend](ChartStudyCalculator::Request request) { return backend->calculateColumns(std::move(request)); });
    DependencyContainer::instance().put<IndicatorCatalogue>(backend, {.permanent = true});
}

std::shared_ptr<ZivChartBackend> ZivChartBackend::installed()
{
    return installedSlot();
}

QCoro::Task<JsonObject> ZivChartBackend::describeIndicators()
{
    const std::shared_ptr<ZivChartBackend> backend = installedSlot();
    if (!backend)
        throw StateError(notReady());
    co_return co_await backend->describe();
}

QCoro::Task<JsonObject> ZivChartBackend::describe()
{
    const auto self = shared_from_this();
    co_await connect();
    // open() sets catalogue_ before client_, so a connect() that succeeded leaves it filled; the
    // empty object is only a fallback.
    co_return catalogue_.value_or(JsonObject{});
}

QCoro::Task<std::optional<qint64>> ZivChartBackend::maxBars()
{
    const auto self = shared_from_this();
    const JsonObject catalogue = co_await describe();
    const JsonValue value = catalogue.value(u"max_bars");
    // A bound that is absent or not an integer gives nullopt, not a converted number.
    if (!value.isInteger())
        co_return std::nullopt;
    co_return value.asNumber().toInt64();
}

bool ZivChartBackend::hasLiveClient() const
{
    return client_ && !client_->isClosed();
}

QCoro::Task<void> ZivChartBackend::connect()
{
    const auto self = shared_from_this();
    // Callers that arrive while the engine starts share that one start;
    // once it ended, well or not, the next caller tries afresh.
    if (!connecting_ || connecting_->isFinished())
        connecting_.emplace(open());
    // A copy is joined because connecting_ can be replaced by another caller once this start has
    // finished but before this one resumes.
    const SharedOperation<void> start = *connecting_;
    co_await start.join();
}

QCoro::Task<void> ZivChartBackend::open()
{
    const auto self = shared_from_this();
    if (hasLiveClient())
        co_return;
    // The empty manifest of a failed read ends here, before an old client is closed or a new one
    // started.
    if (!ZivBundleManifest::hasFormat(manifest_))
        throw StateError(QStringLiteral("ZIV 指标引擎未随应用打包"));
    // client_ is emptied before the wait, so code that runs meanwhile does not see a client that
    // is being closed.
    if (std::shared_ptr<PipeClient> old = std::exchange(client_, nullptr))
        co_await closeZivClientQuietly(std::move(old));

    ZivEngineConnection connection = co_await connectZivEngine(
        layout_, manifest_, QStringLiteral("当前 ZIV 尚未提供统一指标计算，请更新完整应用"));
    // C++ does not allow co_await inside a catch block, so the failure is carried out of it, the
    // new client is closed, and only then is the failure thrown again.
    std::exception_ptr failure;
    try {
        if (!zivHoldsText(connection.hello.value(u"capabilities"), u"chart.studies/1"))
            throw StateError(QStringLiteral("当前 ZIV 尚未提供统一指标计算，请更新完整应用"));
        // client_ is set only after the capability test and this call have passed, so
        // hasLiveClient() does not report a peer that is only half set up.
        catalogue_ = co_await connection.client->call(QStringLiteral("chart.describe"), JsonObject{});
        client_ = std::move(connection.client);
        // The first client gets number 1, so the initial 0 of sessionlessPeer_ matches no
        // connected peer. Raising the number makes older sessions stale without clearing the list.
        ++peer_;
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    co_await closeZivClientQuietly(std::move(connection.client));
    std::rethrow_exception(failure);
}

QCoro::Task<JsonObject> ZivChartBackend::calculate(JsonArray bars, JsonArray studies, std::optional<QString> profile)
{
    const auto self = shared_from_this();
    // Calculations reach the engine one at a time, in the order asked,
    // whatever became of the one before.
    const SerialTurns::Turn turn = co_await queue_.acquire();
    // This must follow the acquire: the calculation before arms the timer while it still holds its
    // turn, and a timer left running could close the client in the middle of this call.
    idleTimer_.cancel();
    std::optional<JsonObject> answer;
    std::exception_ptr failure;
    try {
        answer = co_await calculateInTurn(std::move(bars), std::move(studies), std::move(profile));
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success and failure alike, so a failed calculation does not leave an idle peer
    // open.
    armIdleClose();
    if (failure)
        std::rethrow_exception(failure);
    co_return std::move(*answer);
}

QCoro::Task<JsonObject> ZivChartBackend::calculateInTurn(JsonArray bars, JsonArray studies,
                                                         std::optional<QString> profile)
{
    co_await connect();
    // close() can empty client_ while the engine works; the local pointer keeps the client object
    // alive until the call returns. The test below covers a close that came before this line.
    const std::shared_ptr<PipeClient> client = client_;
    if (!client)
        throw StateError(QStringLiteral("disconnected"));
    JsonObject params;
    // profileFor() reads studies, so it has to run before they are moved into params.
    params.append(QStringLiteral("profile"), profileFor(studies, profile));
    // The engine takes the bars as one JSON text, not as a JSON array.
    params.append(QStringLiteral("bars"), QString::fromUtf8(Json::compact(JsonValue(std::move(bars)))));
    params.append(QStringLiteral("studies"), std::move(studies));
    co_return co_await client->call(QStringLiteral("chart.calculate"), std::move(params));
}

QCoro::Task<ChartStudyColumns> ZivChartBackend::calculateColumns(ChartStudyCalculator::Request request)
{
    const auto self = shared_from_this();
    const SerialTurns::Turn turn = co_await queue_.acquire();
    idleTimer_.cancel();
    std::optional<ChartStudyColumns> answer;
    std::exception_ptr failure;
    try {
        QCoro::Task<ChartStudyColumns> call = columnsInTurn(std::move(request));
        answer = co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }
    armIdleClose();
    if (failure)
        std::rethrow_exception(failure);
    co_return std::move(*answer);
}

QCoro::Task<ChartStudyColumns> ZivChartBackend::columnsInTurn(ChartStudyCalculator::Request request)
{
    co_await connect();
    const std::shared_ptr<PipeClient> client = client_;
    if (!client)
        throw StateError(QStringLiteral("disconnected"));
    // client and request are passed by reference and live in this frame until the task has ended.
    // The request is left unchanged, so the full calculation below can still move its bars and
    // studies out.
    QCoro::Task<std::optional<ChartStudyColumns>> session = sessionColumns(client, request);
    if (std::optional<ChartStudyColumns> answer = co_await std::move(session))
        co_return std::move(*answer);
    JsonObject params;
    params.append(QStringLiteral("profile"), profileFor(request.studies, std::nullopt));
    params.append(QStringLiteral("bars"), QString::fromUtf8(Json::compact(JsonValue(std::move(request.bars)))));
    params.append(QStringLiteral("studies"), std::move(request.studies));
    QCoro::Task<JsonObject> call = client->call(QStringLiteral("chart.calculate"), std::move(params));
    const JsonObject reply = co_await std::move(call);
    co_return ChartStudyColumns::fromRows(reply);
}

QCoro::Task<std::optional<ChartStudyColumns>> ZivChartBackend::sessionColumns(
    const std::shared_ptr<PipeClient> &client, const ChartStudyCalculator::Request &request)
{
    // A peer that answered "unsupported_method" is not asked for sessions again; a new client
    // raises peer_ and is tried afresh.
    if (sessionlessPeer_ == peer_ || request.bars.isEmpty())
        co_return std::nullopt;
    ChartSession *session = sessionOf(request.chart);
    // An empty handle marks a refusal. It counts only for the same peer and the same studies, so a
    // change of either leads to another attempt to open a session.
    if (session && session->handle.isEmpty() && session->peer == peer_ && session->studies == request.studies)
        co_return std::nullopt; // refused for these studies
    // Only the local pointer is dropped; the entry stays listed until keepSession() overwrites or
    // evicts it.
    if (session && (session->handle.isEmpty() || session->peer != peer_ || session->studies != request.studies))
        session = nullptr;
    if (session) {
        // The newest bar may have changed and bars may follow it; any other
        // change is a new series.
        const qsizetype kept = session->size;
        const qsizetype size = request.bars.size();
        const qsizetype same = heldBars(*session, request).value_or(-1);
        // With 100 bars held, same must be 99 or 100 and size between 100 and 164. The test same
        // >= 0 keeps out the -1 that stands for an unknown count, whatever kept is.
        if (same >= kept - 1 && same >= 0 && size >= kept && size - kept <= maxTickBars) {
            // from is the first bar sent. With 100 held and 103 now, same 100 gives from 100 and
            // sends three bars, while same 99 gives 99 and sends four. With 100 held and 100 now,
            // from is 99 even if nothing changed, so the list sent is not empty.
            const qsizetype from = same == kept && size > kept ? kept : kept - 1;
            JsonObject params;
            params.append(QStringLiteral("session"), session->handle);
            params.append(QStringLiteral("from"), from);
            params.append(QStringLiteral("bars"), barColumns(request.bars, from));
            // The clamp keeps "since" from passing the first bar sent: held 120 with from 99 gives
            // 99.
            params.append(QStringLiteral("since"), std::clamp<qsizetype>(request.held, 0, from));
            const QString handle = session->handle;
            std::optional<JsonObject> answer;
            // Only the engine's own refusal is caught; any other exception leaves the method and
            // fails the calculation.
            try {
                QCoro::Task<JsonObject> call = client->call(QStringLiteral("chart.session.tick"), std::move(params));
                answer = co_await std::move(call);
            } catch (const ZivCallFailure &) {
                // Lost or refused: a fresh session below.
            }
            // session points into a vector and holds only while that vector is unchanged, so it is
            // looked up again after the wait. The handle must match as well, so that the answer is
            // applied only to the session it was asked of.
            session = sessionOf(request.chart);
            if (answer && session && session->handle == handle) {
                // Recorded only once the engine has taken the bars; done earlier, a failed call
                // would let the next request skip bars the engine did not get.
                holdBars(*session, request);
                session->used = ++sessionClock_;
                co_return ChartStudyColumns::fromSession(*answer, session->columns);
            }
        }
    }
    JsonObject params;
    params.append(QStringLiteral("profile"), profileFor(request.studies, std::nullopt));
    params.append(QStringLiteral("studies"), request.studies);
    params.append(QStringLiteral("bars"), barColumns(request.bars, 0));
    std::optional<JsonObject> answer;
    // "unsupported_method" rules out sessions for the whole peer; another refusal is remembered
    // for this chart alone, as an entry with an empty handle that the test at the top finds next
    // time.
    try {
        QCoro::Task<JsonObject> call = client->call(QStringLiteral("chart.session.open"), std::move(params));
        answer = co_await std::move(call);
    } catch (const ZivCallFailure &refusal) {
        // The engine answered but cannot keep these studies or bars: they
        // go by full calculations, which report what is wrong with them.
        if (refusal.code() == u"unsupported_method")
            sessionlessPeer_ = peer_;
        else
            keepSession(ChartSession{request.chart, peer_, QString(), request.studies, 0, 0, {}, {}, 0});
        co_return std::nullopt;
    }
    // The entry starts with size and revision 0, which holdBars() fills in through the returned
    // reference; nothing changes sessions_ before the return, so the reference stays valid.
    ChartSession &opened = keepSession(ChartSession{request.chart, peer_, answer->value(u"session").toString(),
                                                    request.studies, 0, 0, {}, answer->value(u"columns").toArray(), 0});
    holdBars(opened, request);
    co_return ChartStudyColumns::fromSession(*answer, opened.columns);
}

std::optional<qsizetype> ZivChartBackend::heldBars(const ChartSession &session,
                                                   const ChartStudyCalculator::Request &request)
{
    // A chart that keeps its bars tells what changed since the revision
    // the session holds: no bar is compared here.
    if (session.revision != 0) {
        // A session that holds a revision has no bars stored to compare. Without a usable revision
        // in the request the count is unknown, and sessionColumns() opens a fresh session.
        if (request.revision == 0 || !request.unchangedSince)
            return std::nullopt;
        const std::optional<qsizetype> same = request.unchangedSince(session.revision);
        // The session holds no more than its own size: 103 unchanged bars against 100 held count
        // as 100.
        return same ? std::optional(std::min(*same, session.size)) : std::nullopt;
    }
    return ChartStudyBars::unchangedPrefix(session.bars, request.bars);
}

void ZivChartBackend::holdBars(ChartSession &session, const ChartStudyCalculator::Request &request)
{
    session.size = request.bars.size();
    // Revision 0 means that the bars themselves are kept. It results from a request without
    // unchangedSince as well as from one whose revision is 0, and heldBars() chooses its way by
    // the same value.
    session.revision = request.unchangedSince ? request.revision : 0;
    session.bars = session.revision != 0 ? JsonArray() : request.bars;
}

ZivChartBackend::ChartSession *ZivChartBackend::sessionOf(quint64 chart)
{
    const auto found = std::find_if(sessions_.begin(), sessions_.end(),
                                    [chart](const ChartSession &session) { return session.chart == chart; });
    return found == sessions_.end() ? nullptr : &*found;
}

ZivChartBackend::ChartSession &ZivChartBackend::keepSession(ChartSession session)
{
    // A counter serves as the clock: a higher used means a later use.
    session.used = ++sessionClock_;
    if (ChartSession *existing = sessionOf(session.chart))
        return *existing = std::move(session);
    if (sessions_.size() >= maxSessions) {
        // The entry used longest ago makes room: of the values 4, 9 and 7, the one with 4 goes.
        sessions_.erase(std::min_element(sessions_.begin(), sessions_.end(),
                                         [](const ChartSession &a, const ChartSession &b) { return a.used < b.used; }));
    }
    // Erasing and appending can move entries, so session pointers taken before this call must not
    // be used after it.
    return sessions_.emplace_back(std::move(session));
}

// An explicit profile wins over the catalogue. Without one, the studies decide which of the
// catalogue's two profiles applies, and the fixed name serves only when the catalogue has no
// "professional_profile".
JsonValue ZivChartBackend::profileFor(const JsonArray &studies, const std::optional<QString> &profile) const
{
    if (profile)
        return *profile;
    const JsonObject catalogue = catalogue_.value_or(JsonObject{});
    if (hasProfessionalStudy(studies)) {
        if (const JsonValue *professional = catalogue.find(u"professional_profile"))
            return *professional;
        return QStringLiteral("tavrin.indicators/4");
    }
    return catalogue.value(u"profile");
}

void ZivChartBackend::armIdleClose()
{
    // The timer is a member, so a callback with a shared pointer would keep its own backend alive
    // while waiting. The close is started detached because the callback cannot await it.
    const std::weak_ptr<ZivChartBackend> weak = weak_from_this();
    idleTimer_ = Clock::current().singleShot(idleClose, [weak] {
        if (const auto backend = weak.lock())
            startDetached(backend->close(), QStringLiteral("closing the idle chart engine"));
    });
}

// Takes no turn in queue_, so it does not wait for a running calculation. Emptying client_ first
// makes the next connect() start a new peer instead of using the one that is closing.
QCoro::Task<void> ZivChartBackend::close()
{
    const auto self = shared_from_this();
    idleTimer_.cancel();
    if (std::shared_ptr<PipeClient> client = std::exchange(client_, nullptr))
        co_await client->close();
}

struct ZivChartBackend::ScopedInstallation::Previous {
    std::shared_ptr<ZivChartBackend> backend;
    ChartStudyCalculator calculator;
};

// The old backend and calculator are saved by the member initialiser, before the body overwrites
// the slot.
ZivChartBackend::ScopedInstallation::ScopedInstallation(std::shared_ptr<ZivChartBackend> backend)
    : previous_(std::make_unique<Previous>(Previous{installedSlot(), ChartStudyCalculator::current()}))
{
    installedSlot() = std::move(backend);
}

ZivChartBackend::ScopedInstallation::~ScopedInstallation()
{
    // Nested scopes must end in reverse order: each puts back what it found, so an outer one that
    // ended first would have its restored state overwritten by the inner one.
    installedSlot() = std::move(previous_->backend);
    ChartStudyCalculator::restore(std::move(previous_->calculator));
}

} // namespace tavrin
