#pragma once

#include "app/quant/ziv/results/controllers/ziv_execution_state.h"
#include "app/utils/async/alive_token.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavrin {

class StrategyComposition;
class ZivApplicationService;

// The panel that runs a composition on the engine: readiness, the start
// (preflight, then a backtest, an optimisation or a playback on the
// dataset selected in data management), the stop of this project's run,
// and the run's phase and failure. It holds no run state of its own: it
// reads the published service and its live run at every build.
class ZivCompositionExecution : public QWidget {
    Q_OBJECT

public:
    using Builder = std::function<QWidget *(std::function<void()> start, QWidget *content)>;

    struct Inputs {
        // Read (and frozen into a request) at the start; owned by the host.
        StrategyComposition *composition = nullptr;
        QString strategyName;
        bool optimize = false;
        bool play = false;
        Builder builder = {};
        std::function<void()> onStarted = {};
    };

    explicit ZivCompositionExecution(Inputs inputs, QWidget *parent = nullptr);
    ~ZivCompositionExecution() override;

    bool preflighting() const noexcept { return preflighting_; }
    const std::optional<QString> &error() const noexcept { return error_; }
    // What the panel shows now.
    ZivExecutionView view() const;
    // The start action, as the button and a builder's host use it.
    void start();

private:
    void bind();
    void rebuild();
    QCoro::Task<void> run();
    QCoro::Task<void> stop();

    Inputs inputs_;
    bool preflighting_ = false;
    std::optional<QString> error_;
    std::shared_ptr<ZivApplicationService> service_;
    QMetaObject::Connection serviceChanged_;
    QMetaObject::Connection bindingChanged_;
    QVBoxLayout *column_ = nullptr;
    QWidget *content_ = nullptr;
    bool rebuildQueued_ = false;
    AliveToken alive_;
};

} // namespace tavrin
