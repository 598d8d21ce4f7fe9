/*
 * Switches between a full and a compact runtime card by the panel's width and keeps the shown
 * card's status current. The constructor builds the full form, resizeEvent() rebuilds when the
 * width crosses the limit, and state changes reach the card through the refresh helper. Tapping
 * the compact card opens a separate full card in a dialog.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_local_runtime_panel.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/widgets/quant_monitor/quant_local_runtime_card.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/containers/refresh_when_shown.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

QuantLocalRuntimePanel::QuantLocalRuntimePanel(FullDesktopQuantDashboardState &state, QWidget *parent)
    : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("quant-local-runtime"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *follow = new RefreshWhenShown(*this, [this] {
        // The card is replaced on each rebuild, so it is looked up through the guarded pointer
        // every time and not captured.
        if (card_)
            card_->setStatus(state_.runtimeStatusForDisplay());
    });
    watch_ = state_.changes().subscribe([follow] { follow->request(); });
    // The width is not settled yet, so the full form comes first; a resize event corrects it if
    // the panel turns out narrow.
    build(false);
}

void QuantLocalRuntimePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A width of 174 is full and 173 compact. Resizes that stay on one side keep the existing
    // card.
    const bool compact = event->size().width() < fullWidth;
    if (compact != compact_)
        build(compact);
}

void QuantLocalRuntimePanel::build(bool compact)
{
    compact_ = compact;
    // Deletes the old content at once, and the card with it; both guarded pointers become null. On
    // the first call there is nothing to delete.
    delete content_;
    // Read from the state again, so a rebuilt card starts with the present status.
    QuantLocalRuntimeCard::Options options{.status = state_.runtimeStatusForDisplay(),
                                           .activeProcesses = state_.activeProcesses(),
                                           .compact = compact};
    if (compact) {
        options.onTap = [this] { startDetached(openFullCard(), QStringLiteral("the local runtime dialog")); };
        card_ = new QuantLocalRuntimeCard(std::move(options));
        // In compact form the card is itself the content, without title, padding or scroll area.
        content_ = card_;
    } else {
        card_ = new QuantLocalRuntimeCard(std::move(options));
        auto *padding = new QWidget;
        auto *padded = new QVBoxLayout(padding);
        padded->setContentsMargins(7, 7, 7, 7);
        padded->addWidget(card_);
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(padding);
        scroll->viewport()->setAutoFillBackground(false);
        // Has to follow setWidget(), which turns automatic background filling on for the widget it
        // is given.
        padding->setAutoFillBackground(false);
        content_ = new FullDesktopPanelContent({.title = QStringLiteral("本地运行"), .body = scroll});
    }
    layout()->addWidget(content_);
}

QCoro::Task<void> QuantLocalRuntimePanel::openFullCard()
{
    const AliveToken::Watch alive = alive_.watch();
    // A new card, not card_, so the panel's status updates do not reach it: the dialog shows the
    // status from the moment it opened.
    auto *card = new QuantLocalRuntimeCard({.status = state_.runtimeStatusForDisplay(),
                                            .activeProcesses = state_.activeProcesses()});
    FullDesktopDialogOptions options;
    // Without a cancel label the dialog offers only "关闭".
    options.cancelLabel = std::nullopt;
    options.maxWidth = 460;
    QCoro::Task<std::optional<bool>> shown =
        showFullDesktopDialog<bool>(this, QStringLiteral("本地运行"), card, QStringLiteral("关闭"), [] { return true; }, options);
    // The answer is dropped, and no member is read after the wait, as the panel may be gone by the
    // time the dialog closes.
    co_await std::move(shown);
    Q_UNUSED(alive);
}

} // namespace tavrin
