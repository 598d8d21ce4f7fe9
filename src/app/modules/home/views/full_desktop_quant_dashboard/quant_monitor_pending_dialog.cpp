/*
 * Shows the unconfirmed order beside the account's holdings in the same contract, and has the
 * monitor resolve it once the user confirms. The coroutine builds the dialog's content from the
 * monitor's state before it first waits, so what is shown stays as it was at opening. After the
 * wait it goes on only with a confirmation and a context widget that still exists.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_pending_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_order_rows.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_signal_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Plain text, so that ids and names containing markup characters are shown literally.
QLabel *plain(const QString &text, const QColor &ink, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(cssColour(ink)));
    return label;
}

// The context only supplies the palette's colours. The box is made without a parent and handed to
// the dialog.
QWidget *body(const QuantLivePendingIntent &intent, const QList<OrderItemDTO> &positions, QWidget *context)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *facts = new QGridLayout;
    facts->setHorizontalSpacing(12);
    const QColor muted = FullDesktopPalette::muted(context);
    const QColor text = FullDesktopPalette::text(context);
    const bool entry = intent.kind() == QuantLiveIntentKind::entry;
    const bool buy = intent.side() == OrderSideEnum::buy;
    // The left texts are source texts, translated in the loop below. The right ones are shown as
    // they stand, so the type and the direction are translated here already.
    const QList<std::pair<QString, QString>> rows{
        {QStringLiteral("请求"), intent.id().text()},
        {QStringLiteral("类型"), fullDesktopText(entry ? QStringLiteral("开仓") : QStringLiteral("平仓"))},
        {QStringLiteral("合约"), intent.identity().ticker},
        {QStringLiteral("方向"), fullDesktopText(buy ? QStringLiteral("多") : QStringLiteral("空"))},
        {QStringLiteral("数量"), intent.quantity().toString()},
        {QStringLiteral("模型"), intent.identity().project},
    };
    int line = 0;
    for (const auto &[label, value] : rows) {
        facts->addWidget(plain(fullDesktopText(label), muted, box), line, 0);
        facts->addWidget(plain(value, text, box), line, 1);
        ++line;
    }
    column->addLayout(facts);
    column->addWidget(plain(fullDesktopText(QStringLiteral("账户中该产品的持仓")), muted, box));
    QList<QStringList> held;
    const QString &ticker = intent.identity().ticker;
    for (const OrderItemDTO &position : positions) {
        // A position without a ticker never equals the intent's ticker and is left out.
        if (position.ticker == ticker)
            held << quantMonitorOrderRow(QuantMonitorOrder{position, QuantMonitorOrderState::holding, {}, {}});
    }
    if (held.isEmpty())
        column->addWidget(plain(fullDesktopText(QStringLiteral("暂无持仓")), muted, box));
    else
        column->addWidget(QuantMonitorSignalPanel::orderTable(held, box));
    return box;
}

} // namespace

QCoro::Task<void> showQuantMonitorPendingDialog(QWidget *context, QuantRunMonitor &monitor)
{
    // Nothing is pending, so no dialog opens.
    if (!monitor.pendingIntent())
        co_return;
    // The context can be destroyed while the dialog waits; the guard then turns null.
    const QPointer<QWidget> guard(context);
    // A copy, so the content does not depend on the monitor keeping the intent.
    const QuantLivePendingIntent intent = *monitor.pendingIntent();
    QWidget *shown = body(intent, monitor.positions().positions(), context);
    FullDesktopDialogOptions options;
    options.maxWidth = 520;
    options.subtitle = QStringLiteral("按账户当前持仓核对上一笔未确认的订单；不会发送任何订单。");
    options.confirmButtonKey = QStringLiteral("quant-monitor-pending-confirm");
    options.accentColor = QColor::fromRgba(FullDesktopPalette::roles(context).gold);
    // Confirming yields true through the callback.
    QCoro::Task<std::optional<bool>> asking = showFullDesktopDialog<bool>(
        context, QStringLiteral("核对待确认订单"), shown, QStringLiteral("确认核对"), [] { return true; }, options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // Left without a value, the answer counts as a refusal. The guard is tested before the monitor
    // is used again, so nothing is resolved for a view that is gone.
    if (!confirmed || !guard)
        co_return;
    co_await monitor.resolvePending();
}

} // namespace tavrin
