#include "app/modules/home/views/full_desktop_backtest_replay/full_desktop_backtest_replay.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_panel_body.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_view_parts.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/overlay/dimmed_backdrop.h"

#include <QEvent>
#include <QVBoxLayout>

#include <utility>

namespace tavrin {

FullDesktopBacktestReplay::FullDesktopBacktestReplay(Inputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)), gate_([this] { refresh(); })
{
    setObjectName(QStringLiteral("backtest-replay-") + backtestReplayPanelInfo(inputs_.panel).id);
    QuantWorkbenchScope::apply(*this);
    dark_ = FullDesktopPalette::isDark(this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // One merged subscription: a change of either asks for one refresh.
    controllerWatch_ = inputs_.controller->subscribe([this] { gate_.request(); });
    if (inputs_.workflow)
        workflowWatch_ = inputs_.workflow->subscribe([this] { gate_.request(); });
    refresh();
}

FullDesktopBacktestReplay::~FullDesktopBacktestReplay() = default;

void FullDesktopBacktestReplay::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new language or scheme makes every text and colour afresh (a
    // style sheet's own palette change is not a new scheme).
    const bool scheme = event->type() == QEvent::PaletteChange && FullDesktopPalette::isDark(this) != dark_;
    if (event->type() == QEvent::LanguageChange || scheme) {
        dark_ = FullDesktopPalette::isDark(this);
        built_ = false;
        gate_.request();
    }
}

void FullDesktopBacktestReplay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    gate_.request();
}

bool FullDesktopBacktestReplay::putOffUnderCover()
{
    DimmedBackdrop *cover = DimmedBackdrop::covering(*this);
    if (!cover)
        return false;
    if (cover != cover_) {
        if (cover_)
            disconnect(cover_, nullptr, this, nullptr);
        cover_ = cover;
        // Refreshed once the drop's own call is over (it may come amid a
        // window's hiding) and still ahead of the frame that paints
        // beneath the dialog, whose request waits behind posted calls.
        connect(
            cover, &DimmedBackdrop::pictureDropped, this,
            [this] {
                if (std::exchange(putOff_, false))
                    refresh(Motion::still);
            },
            Qt::QueuedConnection);
        connect(cover, &QObject::destroyed, this, [this] {
            if (std::exchange(putOff_, false)) {
                catchUp_ = true;
                gate_.request();
            }
        });
    }
    putOff_ = true;
    cover->followLater();
    return true;
}

void FullDesktopBacktestReplay::refresh(Motion motion)
{
    if (built_ && putOffUnderCover())
        return;
    if (std::exchange(catchUp_, false))
        motion = Motion::still;
    if (inputs_.workflow && inputs_.workflow->disposed())
        inputs_.workflow = nullptr;
    gate_.setFadePhase(inputs_.controller->paused() ? std::nullopt : backtestReplayRefreshPhase(inputs_.panel));
    const ReplayPanelContent next = replayPanelContent(
        {.panel = inputs_.panel, .hasWorkflow = inputs_.workflow != nullptr, .awaitingExecution = inputs_.awaitingExecution},
        *inputs_.controller);
    ++refreshes_;
    if (built_ && next == content_ && body_) {
        if (motion == Motion::still)
            body_->refreshStill();
        else
            body_->refresh();
        replayClearScrollBackgrounds(*this);
        return;
    }
    built_ = true;
    content_ = next;
    ++builds_;
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    body_ = makeBody(next);
    column_->addWidget(body_);
    body_->refresh();
    replayClearScrollBackgrounds(*this);
}

ReplayPanelBody *FullDesktopBacktestReplay::makeBody(ReplayPanelContent content)
{
    using C = ReplayPanelContent;
    switch (content) {
    case C::events:
        return makeReplayEventsBody(inputs_, this);
    case C::records:
        return makeReplayRecordsBody(inputs_, this);
    case C::parameters:
        return makeReplayParametersBody(inputs_, this);
    case C::readyControls:
    case C::compactToolbar:
    case C::toolbar:
        return makeReplayControlsBody(content, inputs_, this);
    case C::chart:
        return makeReplayChartBody(inputs_, this);
    case C::surface:
        return makeReplaySurfaceBody(inputs_, this);
    case C::overview:
        return makeReplayOverviewBody(inputs_, this);
    case C::execution:
        return inputs_.panel == BacktestReplayPanel::controls ? makeReplayControlsBody(content, inputs_, this)
                                                              : makeReplayWaitingBody(content, inputs_, this);
    case C::placeholder:
        return makeReplayWaitingBody(content, inputs_, this);
    }
    return makeReplayWaitingBody(C::placeholder, inputs_, this);
}

} // namespace tavrin
