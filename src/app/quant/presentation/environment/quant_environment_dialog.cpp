/*
 * Shows an environment bar for the given service in a scrolling dialog and suspends the caller
 * until that dialog is done.
 */
#include "app/quant/presentation/environment/quant_environment_dialog.h"

#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/environment/quant_environment_bar.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <QScrollArea>

namespace tavrin {

QCoro::Task<void> showQuantEnvironmentDialog(QWidget *context, std::shared_ptr<QuantApplicationService> service)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("replay-environment-dialog"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With hideWhenReady left on, a ready environment could hide the bar and leave the dialog
    // empty.
    scroll->setWidget(new QuantEnvironmentBar({.service = std::move(service), .hideWhenReady = false}));
    scroll->setMinimumHeight(120);
    FullDesktopDialogOptions options;
    options.cancelLabel = std::nullopt;
    options.maxWidth = 720;
    options.confirmButtonKey = QStringLiteral("replay-environment-close");
    // Accepts the button at once, since there is nothing to check; the dialog's answer is dropped
    // after the await.
    std::function<bool()> close = [] { return true; };
    QCoro::Task<std::optional<bool>> dialog = showFullDesktopDialog<bool>(
        context, QStringLiteral("回测运行环境"), scroll, QStringLiteral("关闭"), std::move(close), options);
    co_await std::move(dialog);
}

} // namespace tavrin
