#pragma once

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_monitor_header_model.h"
#include "app/widgets/chart/deferred_rebuild.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace tavrin {

// The run monitor's 55 px header: the account, strategy, market and ticker
// selectors with the status pill above the info line, and the actions on
// the right, icon-only below 800 px. It draws what its model says and
// hands every choice back.
class QuantMonitorHeaderBar final : public QWidget {
public:
    struct Hooks {
        std::function<QuantMonitorHeaderInputs()> read;
        std::function<void(const QString &kind, const QString &value)> chosen;
        // The account menu is about to open.
        std::function<void()> accountMenuOpening;
        std::function<void(QuantMonitorHeaderModel::Action)> action;
    };

    explicit QuantMonitorHeaderBar(Hooks hooks, QWidget *parent = nullptr);

    // Builds again from the hooks' inputs; while hidden, when it next shows.
    void refresh();
    const QuantMonitorHeaderModel &model() const noexcept { return model_; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QToolButton *selector(const QString &kind);
    void showSelector(QToolButton *button, const QuantMonitorHeaderModel::Selector &selector);
    void openMenu(const QString &kind);
    void rebuildActions();

    Hooks hooks_;
    QuantMonitorHeaderModel model_;
    QToolButton *account_ = nullptr;
    QToolButton *strategy_ = nullptr;
    QToolButton *market_ = nullptr;
    QToolButton *ticker_ = nullptr;
    QLabel *pill_ = nullptr;
    QLabel *info_ = nullptr;
    QHBoxLayout *actions_ = nullptr;
    bool builtCompact_ = false;
    bool builtOnce_ = false;
    // Asked to build while hidden: it builds when it shows.
    bool stale_ = true;
    // The actions are built again only when they or the scheme changed.
    bool actionsStale_ = true;
    DeferredRebuild restyle_{this, [this] {
        actionsStale_ = true;
        refresh();
    }};
};

} // namespace tavrin
