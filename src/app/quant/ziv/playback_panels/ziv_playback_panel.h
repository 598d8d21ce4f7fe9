#pragma once

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_panel.h"
#include "app/quant/ziv/playback/ziv_playback_panel_choice.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin {

class StrategyComposition;
class ZivProjectPlayback;

// One panel of a project's replay workspace over its engine playback: the
// run control while the current configuration has not run, the replay
// view when there is something to play, the sizing editor in the
// parameters panel, or the notice that stands in their place. It holds no
// state of its own and redraws when the playback, its results or the
// composition changes.
class ZivPlaybackPanel : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        // Owned by the host; outlive the panel.
        ZivProjectPlayback *playback = nullptr;
        BacktestReplayPanel panel = BacktestReplayPanel::controls;
        std::function<void()> onSettings = {};
        std::function<QCoro::Task<void>()> onSaved = {};
        StrategyComposition *composition = nullptr;
        std::function<void()> onRunPython = {};
        std::optional<QString> revision = std::nullopt;
        QString name;
    };

    explicit ZivPlaybackPanel(Inputs inputs, QWidget *parent = nullptr);
    ~ZivPlaybackPanel() override;

    ZivPlaybackPanelChoice choice() const;
    ZivProjectPlayback &playback() const noexcept { return *inputs_.playback; }

private:
    void schedule();
    void refresh();
    QWidget *build(const ZivPlaybackPanelChoice &choice);
    // Made in parent, the panel itself when none.
    QWidget *replayView(bool ready, std::function<void()> run, std::function<QWidget *(QWidget *)> details,
                        QWidget *parent = nullptr);
    QWidget *runControl();
    QWidget *sizingEditor(QWidget *parent);
    QWidget *notice(const ZivPlaybackPanelChoice &choice);

    Inputs inputs_;
    QPointer<QWidget> content_;
    QString signature_;
    bool queued_ = false;
    Subscription playbackWatch_;
    Subscription resultsWatch_;
    Subscription compositionWatch_;
};

} // namespace tavrin
