#include "app/quant/presentation/environment/controllers/quant_hosted_panel_state.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/environment/controllers/quant_action_failure.h"
#include "app/quant/presentation/controllers/read_python_source.h"
#include "app/utils/errors/exceptions.h"

#include <QFileInfo>

namespace tavrin {

namespace {

// A value as the status lines show it: texts as they are, others in their
// plain JSON form.
QString plain(const JsonValue &value)
{
    if (value.isString())
        return value.asString();
    if (value.isNull())
        return QStringLiteral("null");
    return QString::fromUtf8(Json::compact(value));
}

QString line(const QString &label, const QString &value) { return fullDesktopText(label) + u' ' + value; }

} // namespace

QString QuantHostedPanelState::defaultSource()
{
    return QStringLiteral("from tavrin_trader.hosted import Strategy\n\n\n"
                          "class UserStrategy(Strategy):\n"
                          "    def on_start(self, ctx):\n"
                          "        ctx.log(\"托管策略已启动；等待后续行情驱动\")\n\n"
                          "    def on_bar(self, ctx, bar):\n"
                          "        pass\n\n"
                          "    def on_stop(self, ctx):\n"
                          "        ctx.log(\"托管策略已停止\")\n");
}

QString QuantHostedPanelState::exampleSource()
{
    return QStringLiteral("# 内置托管运行示例：验证启动、参数、日志和停止，不提交订单。\n"
                          "from tavrin_trader.hosted import Strategy\n\n\n"
                          "class UserStrategy(Strategy):\n"
                          "    def on_start(self, ctx):\n"
                          "        self.bars = 0\n"
                          "        ctx.log(\"示例已启动：\" + str(self.parameters.get(\"message\", \"你好，量化\")))\n"
                          "        ctx.log(\"当前尚未接入行情与回测；可切换页面观察运行，再点击停止运行。\")\n\n"
                          "    def on_bar(self, ctx, bar):\n"
                          "        self.bars += 1\n\n"
                          "    def on_stop(self, ctx):\n"
                          "        ctx.log(\"示例已停止；收到 K 线数量：\" + str(self.bars))\n");
}

QuantHostedPanelState::QuantHostedPanelState(std::shared_ptr<QuantScreenBootstrap> bootstrap,
                                             std::function<void(std::optional<QString>)> onStrategy)
    : source_(std::move(bootstrap)), onStrategy_(std::move(onStrategy))
{
    watch_ = source_.changes().subscribe([this] { changed(); });
}

QuantHostedPanelState::View QuantHostedPanelState::view() const
{
    View view;
    const std::shared_ptr<QuantApplicationService> service = source_.service();
    if (!service) {
        view.unavailable = source_.failureText().value_or(fullDesktopText(QStringLiteral("托管服务未注册")));
        return view;
    }
    view.error = error_ ? error_ : service->failureText();
    for (const JsonValue &item : service->strategies()) {
        const JsonObject &strategy = item.asObject();
        const QString id = strategy.value(u"id").toString();
        view.strategies.append({id, strategy.value(u"name").toString()});
        if (currentStrategyId_ == id)
            view.strategyValue = id;
    }
    const JsonArray runs = service->runs();
    JsonObject selected;
    for (const JsonValue &item : runs) {
        const JsonObject &run = item.asObject();
        const QString id = run.value(u"run_id").toString();
        view.runs.append({id, run.value(u"name").toString() + QStringLiteral(" · ") + run.value(u"state").toString()});
        if (selectedRunId_ == id)
            selected = run;
    }
    if (selected.isEmpty() && !runs.isEmpty())
        selected = runs.at(0).asObject();
    if (selected.isEmpty())
        return view;
    const QString runId = selected.value(u"run_id").toString();
    view.selectedRun = runId;
    const JsonValue failure = selected.value(u"failure");
    view.status = QStringList{
        line(QStringLiteral("运行"), runId),
        line(QStringLiteral("状态"), plain(selected.value(u"state")) + QStringLiteral(" · ") + fullDesktopText(QStringLiteral("创建已结算"))
                                       + u' ' + plain(selected.value(u"launch_settled"))),
        line(QStringLiteral("资源已确认清理"), plain(selected.value(u"cleanup_confirmed")) + QStringLiteral(" · ")
                                                + fullDesktopText(QStringLiteral("并发名额占用")) + u' '
                                                + plain(selected.value(u"slot_held"))),
        line(QStringLiteral("交易写入口"), fullDesktopText(selected.value(u"trading_writes_open").toBool()
                                                              ? QStringLiteral("开放（P1 仍拒绝交易）")
                                                              : QStringLiteral("关闭"))),
        line(QStringLiteral("环境"), plain(selected.value(u"environment").toObject().value(u"binding_id"))),
        line(QStringLiteral("源码"), plain(selected.value(u"source_sha256"))),
        line(QStringLiteral("失败原因"), failure.isNull() ? fullDesktopText(QStringLiteral("无")) : plain(failure)),
        line(QStringLiteral("清理错误"), plain(selected.value(u"cleanup_failures")))}
                      .join(u'\n');
    // A run that released its slot has ended: nothing is left to stop.
    view.canStop = !selected.value(u"interrupted").toBool() && selected.value(u"slot_held").toBool();
    view.canRetryCleanup = !selected.value(u"cleanup_confirmed").toBool();
    view.resourceBusy = resourceRuns_.contains(runId);
    const JsonValue summary = selected.value(u"log_summary");
    view.logSummary = fullDesktopText(QStringLiteral("日志限额统计")) + u' '
                    + (summary.isObject() ? QString::fromUtf8(Json::compact(summary)) : QStringLiteral("{}"));
    QStringList lines;
    for (const JsonValue &message : selected.value(u"messages").toArray())
        lines << QString::fromUtf8(Json::compact(message));
    view.output = lines.join(u'\n') + u'\n' + selected.value(u"output").toString();
    return view;
}

QCoro::Task<void> QuantHostedPanelState::act(std::function<QCoro::Task<void>()> action)
{
    if (busy_)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    busy_ = true;
    error_.reset();
    changed();
    QCoro::Task<std::optional<QString>> running = quantActionFailure(std::move(action));
    const std::optional<QString> failure = co_await std::move(running);
    if (alive.expired())
        co_return;
    error_ = failure;
    busy_ = false;
    changed();
}

QString QuantHostedPanelState::save()
{
    const std::shared_ptr<QuantApplicationService> service = source_.service();
    if (!service)
        throw StateError(QStringLiteral("托管服务未注册"));
    JsonValue parameters;
    try {
        parameters = Json::parse(QStringView(form_.parameters));
    } catch (const FormatException &) {
    }
    if (!parameters.isObject())
        throw FormatException(QStringLiteral("参数必须是 JSON 对象；小数使用十进制字符串"));
    bool ok = false;
    const int budget = form_.budget.trimmed().toInt(&ok);
    if (!ok)
        throw FormatException(QStringLiteral("Invalid radix-10 number"));
    QuantStrategyDraft draft;
    draft.className = form_.className;
    draft.instrumentId = form_.instrument;
    draft.name = form_.name;
    draft.parameters = parameters.asObject();
    draft.source = form_.source;
    draft.timeframe = form_.timeframe;
    draft.id = currentStrategyId_;
    draft.plots = form_.allowChartOutput;
    draft.callbackTimeoutMs = budget;
    const QString id = service->saveStrategy(draft);
    currentStrategyId_ = id;
    if (onStrategy_)
        onStrategy_(id);
    return id;
}

QCoro::Task<void> QuantHostedPanelState::newExample()
{
    return act([this]() -> QCoro::Task<void> {
        currentStrategyId_.reset();
        form_ = Form{QStringLiteral("托管运行示例"), QStringLiteral("UserStrategy"), exampleSource(),
                     QStringLiteral("{\"message\": \"你好，量化\"}"), QStringLiteral("TEST"), QStringLiteral("1m"),
                     QStringLiteral("10000"), false};
        save();
        co_return;
    });
}

QCoro::Task<void> QuantHostedPanelState::newBlank()
{
    return act([this]() -> QCoro::Task<void> {
        currentStrategyId_.reset();
        form_.name = QStringLiteral("新策略");
        if (onStrategy_)
            onStrategy_(std::nullopt);
        co_return;
    });
}

QCoro::Task<void> QuantHostedPanelState::importPython(std::function<QCoro::Task<std::optional<QString>>()> pick)
{
    return act([this, pick]() -> QCoro::Task<void> {
        const AliveToken::Watch alive = alive_.watch();
        QCoro::Task<std::optional<QString>> picking = pick();
        const std::optional<QString> path = co_await std::move(picking);
        if (!path || alive.expired())
            co_return;
        if (QFileInfo(*path).size() > 1048576)
            throw StateError(QStringLiteral("源码须为不超过 1 MiB 的 UTF-8 文件"));
        QCoro::Task<QString> reading = readPythonSource(*path);
        const QString text = co_await std::move(reading);
        if (alive.expired())
            co_return;
        currentStrategyId_.reset();
        form_.name = QFileInfo(*path).fileName();
        form_.source = text;
    });
}

QCoro::Task<void> QuantHostedPanelState::saveOnly()
{
    return act([this]() -> QCoro::Task<void> {
        save();
        co_return;
    });
}

QCoro::Task<void> QuantHostedPanelState::freezeAndStart()
{
    return act([this]() -> QCoro::Task<void> {
        const AliveToken::Watch alive = alive_.watch();
        const QString id = save();
        const std::shared_ptr<QuantApplicationService> service = source_.service();
        QCoro::Task<QString> starting = service->startStrategy(id);
        const QString runId = co_await std::move(starting);
        if (!alive.expired())
            selectedRunId_ = runId;
    });
}

void QuantHostedPanelState::load(const QString &strategyId)
{
    const std::shared_ptr<QuantApplicationService> service = source_.service();
    if (!service || busy_)
        return;
    for (const JsonValue &item : service->strategies()) {
        const JsonObject &strategy = item.asObject();
        if (strategy.value(u"id") != JsonValue(strategyId))
            continue;
        currentStrategyId_ = strategyId;
        form_.name = strategy.value(u"name").toString();
        form_.className = strategy.value(u"class_name").toString();
        form_.source = strategy.value(u"source").toString();
        form_.parameters = QString::fromUtf8(Json::pretty(strategy.value(u"parameters")));
        form_.instrument = strategy.value(u"instrument").toString();
        form_.timeframe = strategy.value(u"timeframe").toString();
        form_.budget = plain(strategy.value(u"callback_timeout_ms"));
        bool plots = false;
        for (const JsonValue &capability : strategy.value(u"capabilities").toArray())
            plots = plots || capability == JsonValue("plots.write");
        form_.allowChartOutput = plots;
        if (onStrategy_)
            onStrategy_(strategyId);
        changed();
        return;
    }
}

void QuantHostedPanelState::selectRun(const QString &runId)
{
    selectedRunId_ = runId;
    changed();
}

QList<JsonObject> QuantHostedPanelState::records(const QString &runId) const
{
    const std::shared_ptr<QuantApplicationService> service = source_.service();
    if (!service)
        throw StateError(QStringLiteral("托管服务未注册"));
    return service->readRunRecords(runId);
}

QCoro::Task<void> QuantHostedPanelState::resource(QString runId, std::function<QCoro::Task<void>()> action)
{
    if (resourceRuns_.contains(runId))
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    resourceRuns_.insert(runId);
    error_.reset();
    changed();
    QCoro::Task<std::optional<QString>> running = quantActionFailure(std::move(action));
    const std::optional<QString> failure = co_await std::move(running);
    if (alive.expired())
        co_return;
    if (failure)
        error_ = failure;
    resourceRuns_.remove(runId);
    changed();
}

QCoro::Task<void> QuantHostedPanelState::stop(QString runId)
{
    const std::shared_ptr<QuantApplicationService> service = source_.service();
    return resource(runId, [service, runId]() -> QCoro::Task<void> {
        if (!service)
            throw StateError(QStringLiteral("托管服务未注册"));
        co_await service->stop(runId);
    });
}

QCoro::Task<void> QuantHostedPanelState::retryCleanup(QString runId)
{
    const std::shared_ptr<QuantApplicationService> service = source_.service();
    return resource(runId, [service, runId]() -> QCoro::Task<void> {
        if (!service)
            throw StateError(QStringLiteral("托管服务未注册"));
        co_await service->retryCleanup(runId);
    });
}

} // namespace tavrin
