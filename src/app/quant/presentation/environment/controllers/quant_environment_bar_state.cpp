/*
 * Builds the bar's view from the live service and a few fields of its own: the chosen strategy,
 * the open sections and the set-up's progress. Each action changes those fields and then notifies
 * changes_, as does a change of the source, after which view() has to be read again. setUp() runs
 * the preparation through quantActionFailure, so its failure comes back as text and is kept until
 * the next set-up.
 */
#include "app/quant/presentation/environment/controllers/quant_environment_bar_state.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/environment/controllers/quant_action_failure.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

// The members read config_, not the parameter, which is already moved from; this relies on config_
// being declared before source_ and selectedStrategyId_.
QuantEnvironmentBarState::QuantEnvironmentBarState(Config config)
    : config_(std::move(config)),
      source_(config_.bootstrap, config_.service),
      selectedStrategyId_(config_.strategyId)
{
    watch_ = source_.changes().subscribe([this] { changed(); });
}

void QuantEnvironmentBarState::configure(std::optional<QString> strategyId)
{
    // Compared with the last configured id, not the chosen one: with A configured and B chosen, A
    // again keeps B, while C replaces it.
    if (strategyId == config_.strategyId)
        return;
    config_.strategyId = strategyId;
    selectedStrategyId_ = std::move(strategyId);
    changed();
}

QuantEnvironmentBarState::View QuantEnvironmentBarState::view() const
{
    View view;
    const std::shared_ptr<QuantApplicationService> service = source_.service();
    if (!service) {
        view.unavailable = source_.failureText().value_or(fullDesktopText(QStringLiteral("托管服务未注册")));
        return view;
    }
    const std::optional<JsonObject> environment = service->environment();
    view.ready = service->environmentVerified() && environment.has_value();
    // The last set-up's own failure goes before the error the service reports.
    view.error = actionError_ ? actionError_ : service->environmentError();
    if (view.error)
        view.error = fullDesktopText(*view.error);
    view.acting = acting_;
    // Hiding needs a ready environment with nothing running and no error, so a failed set-up shows
    // the bar even when ready.
    view.hidden = config_.hideWhenReady && view.ready && !service->environmentValidating() && !acting_ && !view.error;
    if (view.hidden)
        return view;
    view.status = view.ready ? environment->value(u"python_version").toString() + QStringLiteral(" · ")
                                   + fullDesktopText(QStringLiteral("环境已就绪"))
                             : fullDesktopText(QStringLiteral("运行环境尚未就绪 · 点击一键配置"));
    view.expanded = expanded_;
    view.advancedOpen = advancedOpen_;
    // Stays without a string when the selection is none of the saved strategies;
    // view.selectedStrategyId is then empty too, so neither hint nor binding line appears.
    JsonValue binding;
    for (const JsonValue &item : service->strategies()) {
        const JsonObject &strategy = item.asObject();
        const QString id = strategy.value(u"id").toString();
        view.strategies.append({id, strategy.value(u"name").toString()});
        if (selectedStrategyId_ && id == *selectedStrategyId_) {
            view.selectedStrategyId = id;
            binding = strategy.value(u"binding_id");
        }
    }
    if (view.selectedStrategyId) {
        view.strategyHint = fullDesktopText(binding.isString() ? QStringLiteral("此策略已保存环境绑定")
                                                               : QStringLiteral("点击一键配置，即可准备此策略的运行环境"));
    }
    if (environment) {
        view.environmentLine = environment->value(u"kind").toString() + QStringLiteral(" · ")
                             + environment->value(u"binding_id").toString() + QStringLiteral("\nSDK ")
                             + environment->value(u"sdk_commit").toString();
    }
    if (binding.isString())
        view.bindingLine = QStringLiteral("策略绑定：") + binding.asString();
    return view;
}

void QuantEnvironmentBarState::toggleExpanded()
{
    expanded_ = !expanded_;
    changed();
}

void QuantEnvironmentBarState::toggleAdvanced()
{
    advancedOpen_ = !advancedOpen_;
    changed();
}

void QuantEnvironmentBarState::choose(const QString &strategyId)
{
    selectedStrategyId_ = strategyId;
    changed();
}

// acting_ is set before the first wait, so a second call returns at once instead of starting
// another preparation.
QCoro::Task<void> QuantEnvironmentBarState::setUp()
{
    const std::shared_ptr<QuantApplicationService> service = source_.service();
    if (!service || acting_)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    acting_ = true;
    actionError_.reset();
    changed();
    // Only a saved strategy is prepared; an unknown id prepares the default.
    std::optional<QString> strategy;
    for (const JsonValue &item : service->strategies()) {
        if (selectedStrategyId_ && item.asObject().value(u"id") == JsonValue(*selectedStrategyId_))
            strategy = selectedStrategyId_;
    }
    QCoro::Task<std::optional<QString>> preparing = quantActionFailure(
        [service, strategy] { return service->prepareStrategyEnvironment(strategy); });
    const std::optional<QString> failure = co_await std::move(preparing);
    // The state object may be destroyed during the wait, so no member is touched before this
    // check.
    if (alive.expired())
        co_return;
    actionError_ = failure;
    acting_ = false;
    changed();
}

} // namespace tavrin
