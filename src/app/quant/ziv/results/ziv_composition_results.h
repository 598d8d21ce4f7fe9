#pragma once

#include "app/quant/ziv/results/controllers/result_section_rows.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace tavrin {

class StrategyComposition;
class ZivPlaybackData;
class ZivProjectResultsController;
class ZivResultReport;

// The engine results of one strategy project, one section per panel
// ("summary", "rank"/"optimization", "trades", "logs", "compare",
// "surface", "parameters"; anything else the run snapshot). It follows a
// results controller (its own when none is given) and never starts or
// changes a run: applying a winner changes only the draft. Rebuilds are
// coalesced into one per event-loop turn, so a tap that changes the
// selection never deletes the row it came from.
class ZivCompositionResults : public QWidget {
    Q_OBJECT

public:
    // The confirmation of applying a winner: true to go on. Tests give their
    // own; the product opens the desktop dialog.
    using Confirm = std::function<QCoro::Task<bool>(QWidget *context, QString body)>;

    struct Inputs {
        // Read and written by the apply action; owned by the host.
        StrategyComposition *composition = nullptr;
        // The caller's; absent: the panel makes and owns one.
        ZivProjectResultsController *controller = nullptr;
        QString section = QStringLiteral("summary");
        std::function<QCoro::Task<void>()> onSaved = {};
        Confirm confirm = {};
    };

    explicit ZivCompositionResults(Inputs inputs, QWidget *parent = nullptr);
    ~ZivCompositionResults() override;

    void setInputs(Inputs inputs);
    ZivProjectResultsController &controller() const noexcept { return *controller_; }
    bool ownsController() const noexcept { return bool(owned_); }
    int attachGeneration() const noexcept { return attachGeneration_; }
    qsizetype replayCursor() const noexcept { return replayCursor_; }
    const std::optional<QString> &applyNotice() const noexcept { return applyNotice_; }
    bool applying() const noexcept { return applying_; }
    // Builds now what a pending rebuild would build.
    void rebuildNow();
    // Starts the apply action for the shown report, as the button does.
    void startApply();

protected:
    void changeEvent(QEvent *event) override;

private:
    void attach();
    void detach();
    void scheduleRebuild();
    QWidget *buildHeader();
    QWidget *buildBody();
    QWidget *scrolling(const QList<QWidget *> &views);
    QList<QWidget *> summary(const ZivResultReport &report);
    QList<QWidget *> ranking(const ZivResultReport &report);
    QList<QWidget *> trades(const ZivResultReport &report);
    QList<QWidget *> logs(const ZivResultReport &report);
    QList<QWidget *> compare(const ZivResultReport &report);
    QList<QWidget *> version(const ZivResultReport &report);
    QList<QWidget *> parameters(const ZivResultReport &report);
    QWidget *parametersSection();
    QWidget *surface(const ZivResultReport &report);
    QWidget *backtestSurface(const ZivResultReport &report);
    QWidget *trialPicker(const ZivResultReport &report);
    QWidget *segments(const ZivResultReport &report);
    QWidget *applyButton(const ZivResultReport &report);
    QWidget *replayBlock(const ZivResultReport &report);
    QWidget *table(const QString &key, ResultTableRows rows, std::optional<QString> selected,
                   std::function<void(const QString &)> onSelect);
    QCoro::Task<void> apply();
    bool current(const StrategyComposition *captured, const std::optional<QString> &run) const;
    QWidget *host();

    Inputs inputs_;
    ZivProjectResultsController *controller_ = nullptr;
    std::unique_ptr<ZivProjectResultsController> owned_;
    Subscription listening_;
    int attachGeneration_ = 0;
    qsizetype replayCursor_ = 0;
    std::optional<QString> lastSeenRun_;
    std::optional<QString> applyNotice_;
    bool applying_ = false;
    bool rebuildQueued_ = false;
    // The scheme the shown views were built in.
    std::optional<bool> builtDark_;
    std::map<QString, std::shared_ptr<qsizetype>> pages_;
    std::map<QString, bool> expanded_;
    // The playback data of the last plain backtest the surface showed, by
    // run id: a run's record never changes, so rebuilds never read it again.
    QString terrainRun_;
    std::shared_ptr<const ZivPlaybackData> terrainData_;
    QVBoxLayout *column_ = nullptr;
    QWidget *content_ = nullptr;
    AliveToken alive_;
};

} // namespace tavrin
