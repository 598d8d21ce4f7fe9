#pragma once

#include "app/quant/presentation/environment/controllers/quant_hosted_panel_state.h"
#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class QuantWorkbenchSelect;

// The hosted Python panel: a form to write, import and save a hosted
// strategy and start it on the local host, and the persisted runs with
// their state, clean-up, log, output and committed journal.
class QuantHostedPanel final : public QWidget {
    Q_OBJECT

public:
    explicit QuantHostedPanel(std::function<void(std::optional<QString>)> onStrategy = {},
                              std::shared_ptr<QuantScreenBootstrap> bootstrap = nullptr, QWidget *parent = nullptr);

    QuantHostedPanelState &state() noexcept { return *state_; }
    QPlainTextEdit *output() const noexcept { return output_; }
    QLabel *status() const noexcept { return status_; }
    // Back to the panel's opening state, as if it were made anew; whoever
    // follows state() subscribes again.
    void startOver();

private:
    QPushButton *formButton(const QString &label, const QString &key, std::function<QCoro::Task<void>()> action,
                            bool primary = false);
    void refresh();
    void showRecords(const QString &runId);
    void showLog(const QString &text);

    std::shared_ptr<QuantScreenBootstrap> bootstrap_;
    std::function<void(std::optional<QString>)> onStrategy_;
    std::unique_ptr<QuantHostedPanelState> state_;
    QLabel *unavailable_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QWidget *body_ = nullptr;
    QLabel *error_ = nullptr;
    QVBoxLayout *strategySlot_ = nullptr;
    QuantWorkbenchSelect *strategies_ = nullptr;
    QList<std::pair<QString, QString>> shownStrategies_;
    QList<QPushButton *> formButtons_;
    QLineEdit *name_ = nullptr;
    QLineEdit *className_ = nullptr;
    QPlainTextEdit *source_ = nullptr;
    QPlainTextEdit *parameters_ = nullptr;
    QLineEdit *instrument_ = nullptr;
    QLineEdit *timeframe_ = nullptr;
    QLineEdit *budget_ = nullptr;
    QCheckBox *charts_ = nullptr;
    QLabel *noRuns_ = nullptr;
    QVBoxLayout *runSlot_ = nullptr;
    QuantWorkbenchSelect *runs_ = nullptr;
    QList<std::pair<QString, QString>> shownRuns_;
    QWidget *runBody_ = nullptr;
    QLabel *status_ = nullptr;
    QPushButton *stop_ = nullptr;
    QPushButton *retry_ = nullptr;
    QLabel *summary_ = nullptr;
    QPlainTextEdit *output_ = nullptr;
    QString shownLog_;
    Subscription watch_;
};

} // namespace tavrin
