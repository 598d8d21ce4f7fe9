#pragma once

#include "app/quant/presentation/environment/controllers/quant_environment_bar_state.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/chart/deferred_rebuild.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class QuantWorkbenchSelect;

// The compact status strip of the Python environment: whether a verified
// environment is selected, the one-click set-up of the chosen strategy's
// environment, and a small management panel. The dashboard shows it as a
// banner that hides while all is well; the replay set-up's environment
// dialog shows it always.
class QuantEnvironmentBar final : public QWidget {
    Q_OBJECT

public:
    explicit QuantEnvironmentBar(QuantEnvironmentBarState::Config config, QWidget *parent = nullptr);

    QuantEnvironmentBarState &state() noexcept { return *state_; }
    // Follows the host's current strategy (only when it changes).
    void setStrategyId(std::optional<QString> strategyId) { state_->configure(std::move(strategyId)); }

    QLabel *status() const noexcept { return status_; }
    QLabel *errorLine() const noexcept { return error_; }
    QPushButton *setUpButton() const noexcept { return setUp_; }
    QPushButton *manageButton() const noexcept { return manage_; }
    QuantWorkbenchSelect *strategySelect() const noexcept { return strategy_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void restyle();
    void buildPanel();
    void rebuildStrategies(const QuantEnvironmentBarState::View &view);

    std::unique_ptr<QuantEnvironmentBarState> state_;
    QWidget *region_ = nullptr;
    QLabel *unavailable_ = nullptr;
    QWidget *statusRow_ = nullptr;
    QLabel *icon_ = nullptr;
    QLabel *status_ = nullptr;
    QLabel *spinner_ = nullptr;
    QPushButton *setUp_ = nullptr;
    QPushButton *manage_ = nullptr;
    QLabel *error_ = nullptr;
    QScrollArea *panel_ = nullptr;
    QVBoxLayout *strategySlot_ = nullptr;
    QuantWorkbenchSelect *strategy_ = nullptr;
    QList<std::pair<QString, QString>> shownStrategies_;
    QString shownIcons_;
    QLabel *strategyHint_ = nullptr;
    QPushButton *advanced_ = nullptr;
    QLabel *environmentLine_ = nullptr;
    QLabel *bindingLine_ = nullptr;
    QList<QLabel *> panelNotes_;
    QString shownLanguage_;
    DeferredRebuild restyle_{this, [this] { restyle(); }};
    Subscription watch_;
};

} // namespace tavrin
