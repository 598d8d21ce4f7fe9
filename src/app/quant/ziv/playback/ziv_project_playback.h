#pragma once

#include "app/quant/ziv/playback/ziv_live_playback.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/json/json_value.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

class BacktestReplayController;
class ZivApplicationService;
class ZivProjectResultsController;

// Drives the candle-by-candle replay of one strategy project from its
// engine results. While the engine plays a run of the project live, the
// replay is engine-driven and its controls go to the engine service; after
// a run was started the playback waits for it to be listed and selects it;
// otherwise the replay plays the report the results controller shows. A
// configuration change leaves it manual, showing nothing, until the user
// follows the current run again.
//
// It syncs on every change of the results controller and of the engine
// service that controller exposes. UI thread only.
class ZivProjectPlayback {
public:
    static const QString nonWinnerNotice;
    static const QString waitingNotice;

    // `results` outlives the playback.
    explicit ZivProjectPlayback(ZivProjectResultsController &results);
    ~ZivProjectPlayback();
    ZivProjectPlayback(const ZivProjectPlayback &) = delete;
    ZivProjectPlayback &operator=(const ZivProjectPlayback &) = delete;

    [[nodiscard]] Subscription subscribe(std::function<void()> listener) const;

    // The strategy's configuration changed: nothing is shown until
    // followCurrentRun.
    void configurationChanged();
    // The user started a run from the playback panel: follow it.
    void followCurrentRun();
    // The replay's stop control during an engine-driven or loaded run.
    QCoro::Task<void> stopExecution();
    void dispose();

    // Written by the owner: the replay is on screen. When it clears the
    // flag it pauses the replay itself, unless that is engine-driven.
    void setActive(bool active) noexcept { active_ = active; }

    ZivProjectResultsController &results() const noexcept { return results_; }
    BacktestReplayController &replayController() const noexcept { return *replay_; }
    bool active() const noexcept { return active_; }
    bool stopped() const noexcept { return stopped_; }
    const std::optional<QString> &loadedKey() const noexcept { return loadedKey_; }
    const std::optional<QString> &message() const noexcept { return message_; }
    const std::optional<QString> &followRun() const noexcept { return followRun_; }
    const std::optional<QString> &seenRun() const noexcept { return seenRun_; }
    const std::shared_ptr<ZivApplicationService> &service() const noexcept { return service_; }
    const std::optional<ZivLivePlayback> &live() const noexcept { return live_; }
    const std::optional<QString> &liveStamp() const noexcept { return liveStamp_; }
    const std::optional<QString> &inputSummary() const noexcept { return inputSummary_; }

private:
    void sync();
    // The steps of one sync that load the shown report; false when nothing
    // changed (no notification).
    bool showReport();
    void loadReport();
    // Waits for the followed run to be listed; false when it selected it.
    bool waitForRun(const JsonObject &state);
    void attachLive(const JsonObject &run);
    // Hands the bars the engine has played to the replay.
    void followLiveProgress(const JsonObject &run);
    void watchService();
    void notify();

    ZivProjectResultsController &results_;
    std::unique_ptr<BacktestReplayController> replay_;
    bool active_ = false;
    bool stopped_ = false;
    bool disposed_ = false;
    std::optional<QString> loadedKey_;
    std::optional<QString> message_;
    std::optional<QString> followRun_;
    std::optional<QString> seenRun_;
    std::shared_ptr<ZivApplicationService> service_;
    std::optional<ZivLivePlayback> live_;
    std::optional<QString> liveStamp_;
    // Why the live window of the run at liveStamp could not be cut.
    std::optional<QString> liveFailure_;
    std::optional<JsonValue> input_;
    std::optional<QString> inputSummary_;
    // The connection to the service's changes lives with this scope.
    std::unique_ptr<QObject> serviceScope_;
    Subscription resultsWatch_;
    ListenerList<> listeners_;
    AliveToken alive_;
};

} // namespace tavrin
