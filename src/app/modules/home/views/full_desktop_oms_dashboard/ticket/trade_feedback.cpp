/*
 * Builds the one-button dialog that reports how a trade went and, in the coroutine, opens it and
 * waits until it has closed.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/trade_feedback.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QLabel>

namespace tavrin {

FullDesktopDialog<bool> tradeFeedbackDialog(const QWidget *context, const QString &message, bool success,
                                            QString title)
{
    auto *body = new QLabel(fullDesktopText(message));
    body->setObjectName(QStringLiteral("tradeFeedbackMessage"));
    // Plain text keeps Qt from reading tags in a message as rich text; they appear as typed.
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    QFont font = body->font();
    font.setPixelSize(12);
    body->setFont(font);
    const QColor accent = success ? TradeDeskPalette::gain(context) : TradeDeskPalette::loss(context);
    FullDesktopDialogSpec spec;
    spec.maxWidth = 420;
    spec.title = std::move(title);
    spec.body = body;
    spec.cancelLabel = std::nullopt;
    spec.confirmLabel = fullDesktopText(QStringLiteral("知道了"));
    spec.accentColor = accent;
    spec.leading = QIcon(boxIconPixmap(success ? Icon::resultCheck : Icon::resultErrorOutline, 20,
                                          accent, 2));
    // The confirm callback gives true in every case; showTradeFeedback() awaits the result only to
    // learn that the dialog has closed, and drops the value.
    return FullDesktopDialog<bool>(std::move(spec), [] { return true; });
}

QCoro::Task<void> showTradeFeedback(QWidget *context, QString message, bool success, QString title)
{
    // The message and the dialog live in the coroutine frame, so both last while the coroutine is
    // suspended.
    const FullDesktopDialog<bool> dialog = tradeFeedbackDialog(context, message, success, std::move(title));
    QCoro::Task<std::optional<bool>> shown = dialog.open(context);
    co_await std::move(shown);
}

} // namespace tavrin
