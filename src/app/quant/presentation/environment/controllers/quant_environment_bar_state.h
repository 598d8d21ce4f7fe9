#pragma once

#include "app/quant/presentation/environment/controllers/quant_environment_source.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tavrin {

// The state of the environment bar: the strategy its one-click set-up
// acts on, the open sections, and the set-up in progress with its failure.
// Everything else is read from the service at each view. UI thread.
class QuantEnvironmentBarState {
public:
    struct Config {
        std::shared_ptr<QuantApplicationService> service = nullptr; // none: the bootstrap's
        std::optional<QString> strategyId = std::nullopt;
        bool hideWhenReady = false;
        std::shared_ptr<QuantScreenBootstrap> bootstrap = nullptr; // none: the registered one
    };

    // What the bar shows, texts translated.
    struct View {
        // Without a service only this text shows.
        std::optional<QString> unavailable;
        // The bar takes no space.
        bool hidden = false;
        bool ready = false;
        QString status;
        bool acting = false;
        std::optional<QString> error;
        bool expanded = false;
        bool advancedOpen = false;
        // Saved strategies: id and literal name.
        QList<std::pair<QString, QString>> strategies;
        std::optional<QString> selectedStrategyId;
        std::optional<QString> strategyHint;
        // "<kind> · <binding id>\nSDK <commit>" when an environment exists.
        std::optional<QString> environmentLine;
        // "策略绑定：<binding>" when the strategy is bound.
        std::optional<QString> bindingLine;
    };

    explicit QuantEnvironmentBarState(Config config);

    // The configured strategy: followed only when it changes, so a choice
    // made in the drop-down survives a parent that passes the same one.
    void configure(std::optional<QString> strategyId);

    View view() const;
    const ListenerList<> &changes() const noexcept { return changes_; }

    void toggleExpanded();
    void toggleAdvanced();
    void choose(const QString &strategyId);
    // "一键配置": prepares the selected strategy's environment (or the
    // default one); its failure becomes the error line.
    QCoro::Task<void> setUp();

private:
    void changed() { changes_.notify(); }

    Config config_;
    QuantEnvironmentSource source_;
    std::optional<QString> selectedStrategyId_;
    bool expanded_ = false;
    bool advancedOpen_ = false;
    bool acting_ = false;
    std::optional<QString> actionError_;
    ListenerList<> changes_;
    Subscription watch_;
    AliveToken alive_;
};

} // namespace tavrin
