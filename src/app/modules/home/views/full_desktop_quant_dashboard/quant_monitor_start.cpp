/*
 * Awaits the start it is given and, if that throws, shows the failure in a dialog over the asking
 * widget.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_start.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <QLabel>
#include <QPointer>

namespace tavrin {

QCoro::Task<void> runQuantMonitorStart(QWidget *context, QCoro::Task<void> start)
{
    // The widget may be destroyed while the start is pending; the guarded pointer then turns null
    // and no dialog opens.
    const QPointer<QWidget> host(context);
    QString failure;
    try {
        co_await std::move(start);
        co_return;
    } catch (const std::exception &error) {
        // Only the text is kept here, because C++ does not allow co_await inside a catch handler.
        failure = exceptionText(error);
    }
    if (!host)
        co_return;
    // Outside text (a host's failure) stays plain; the known ones translate.
    auto *body = new QLabel(fullDesktopText(failure));
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    FullDesktopDialogOptions options;
    options.cancelLabel = std::nullopt;
    QCoro::Task<std::optional<bool>> shown = showFullDesktopDialog<bool>(
        host, QStringLiteral("Python 未启动"), body, QStringLiteral("确定"), [] { return true; }, options);
    co_await std::move(shown);
}

} // namespace tavrin
