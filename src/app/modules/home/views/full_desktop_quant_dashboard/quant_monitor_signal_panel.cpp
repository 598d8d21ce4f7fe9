/*
 * Shows what the executor last did and the newest orders, in widgets that are thrown away and
 * rebuilt when the style or language changes. build() makes the body with its labels and empty row
 * area, and refresh() fills both from the executor and the positions monitor. Notices from either
 * source reach refresh() through one frame-paced request, while style and language changes reach
 * build() through the deferred rebuild. Both paths rely on values_ and rows_ pointing into the
 * current body. The full list opens in a dialog that reuses the same table rows.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_signal_panel.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_plain_tip.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_order_rows.h"
#include "app/quant/presentation/live/quant_live_execution.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/frame_refresh.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// One line of plain text, cut with an ellipsis where the column is narrow.
ElidedTextLabel *cell(const QString &text, const QColor &ink, int pixelSize, QWidget *parent)
{
    auto *label = new ElidedTextLabel(1, parent);
    label->setTextFont(quantWorkbenchFont(pixelSize));
    label->setTextColor(ink);
    label->setText(text);
    // Ignored makes the layout disregard the text's own width, so a long value is cut within its
    // column instead of widening the panel.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return label;
}

// Six cells in shares of 11 and 9, one line each.
QWidget *tableRow(const QStringList &cells, bool header, QWidget *parent)
{
    auto *row = new QWidget(parent);
    // The names are what the style rules below select, so the background or border applies to the
    // row and does not spread to the cells inside it.
    row->setObjectName(header ? QStringLiteral("quant-monitor-table-header") : QStringLiteral("quant-monitor-table-row"));
    row->setAttribute(Qt::WA_StyledBackground, true);
    row->setFixedHeight(22);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(6, 0, 6, 0);
    line->setSpacing(4);
    const QColor text = FullDesktopPalette::text(parent);
    const QColor muted = FullDesktopPalette::muted(parent);
    const QColor gain = QColor::fromRgba(FullDesktopPalette::roles(parent).gain);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QColor ink = header ? muted : i == 2 ? gain : text;
        // Titles and the cells at index 2 and 5 are fixed words that go through translation; the
        // other cells of an order are shown as they come.
        const QString shown = header || i == 2 || i == 5 ? fullDesktopText(cells[i]) : cells[i];
        // Six cells give shares of 11 + 5 × 9 = 56, so the first column gets 11/56 of the free
        // width. Titles and orders use the same shares and margins, which keeps their columns
        // aligned.
        line->addWidget(cell(shown, ink, 9, row), i == 0 ? 11 : 9);
    }
    const QString line0 = cssColour(FullDesktopPalette::line(parent));
    row->setStyleSheet(header ? QStringLiteral("#quant-monitor-table-header { background: %1; }")
                                    .arg(cssColour(FullDesktopPalette::raised(parent)))
                              : QStringLiteral("#quant-monitor-table-row { border-bottom: 0.7px solid %1; }").arg(line0));
    return row;
}

} // namespace

QuantMonitorSignalPanel::QuantMonitorSignalPanel(const QuantLiveExecution &execution, QuantMonitorPositions &positions,
                                                 QWidget *parent)
    : QWidget(parent), execution_(execution), positions_(positions), restyle_(this, [this] { build(); })
{
    setObjectName(QStringLiteral("quant-monitor-signals"));
    // build() adds each new body to this layout, so the layout has to exist before the first
    // build.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Profit pushes notify the positions many times a second: the rows
    // follow once a frame, and not while hidden.
    auto *follow = new FrameRefresh(*this, [this] { refresh(); });
    executionWatch_ = execution_.subscribe([follow] { follow->request(); });
    positionsWatch_ = positions_.subscribe([follow] { follow->request(); });
    // The first build runs directly, so the panel has its content as soon as it is constructed;
    // later builds come through restyle_.
    build();
}

// Colours and translated texts are fixed into the widgets as they are made, so a new scheme or
// language needs a whole new body rather than an update. Values and orders are not carried over:
// the closing refresh() reads them again.
void QuantMonitorSignalPanel::build()
{
    // The old body goes from the event loop: a restyle may still be telling
    // the application's other widgets when this build runs.
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    // These labels belong to the old body. Left in the list, they would take the first indices and
    // refresh() would write to them instead of the new ones.
    values_.clear();
    body_ = new QWidget(this);
    auto *column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(2);
    const QColor muted = FullDesktopPalette::muted(this);
    const QColor text = FullDesktopPalette::text(this);
    auto *info = new QGridLayout;
    info->setContentsMargins(8, 0, 8, 0);
    info->setHorizontalSpacing(4);
    info->setVerticalSpacing(2);
    info->setColumnMinimumWidth(0, 78);
    info->setColumnStretch(1, 1);
    int line = 0;
    // The order of these names is a contract with refresh(), which fills the value labels by
    // position: a line added or moved here needs the same change in its list.
    for (const QString &label : {QStringLiteral("当前信号"), QStringLiteral("最近下单"), QStringLiteral("最近成交"),
                                 QStringLiteral("拒单数"), QStringLiteral("滑点")}) {
        auto *name = cell(fullDesktopText(label), muted, 10, body_);
        auto *value = cell(QString(), text, 10, body_);
        info->addWidget(name, line, 0);
        info->addWidget(value, line, 1);
        values_ << value;
        ++line;
    }
    column->addLayout(info);
    auto *bar = new QWidget(body_);
    bar->setObjectName(QStringLiteral("quant-monitor-orders-bar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setFixedHeight(23);
    bar->setStyleSheet(QStringLiteral("#quant-monitor-orders-bar { background: %1; }").arg(cssColour(FullDesktopPalette::raised(this))));
    auto *barLine = new QHBoxLayout(bar);
    barLine->setContentsMargins(8, 0, 8, 0);
    auto *title = cell(fullDesktopText(QStringLiteral("最近订单（近 5 条）")), muted, 9, bar);
    barLine->addWidget(title, 1);
    auto *all = new QToolButton(bar);
    all->setText(fullDesktopText(QStringLiteral("查看全部 ›")));
    all->setObjectName(QStringLiteral("quant-monitor-orders-all"));
    all->setAutoRaise(true);
    all->setCursor(Qt::PointingHandCursor);
    all->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 9px; border: none; background: transparent; }")
                           .arg(cssColour(FullDesktopPalette::blue(this))));
    connect(all, &QToolButton::clicked, this, [this] { startDetached(showAll(), QStringLiteral("the recent orders")); });
    barLine->addWidget(all);
    column->addWidget(bar);
    column->addWidget(tableRow(quantMonitorOrderColumns(), true, body_));
    // The order rows get a layout of their own, so refresh() can empty it without touching the
    // title row above.
    rows_ = new QVBoxLayout;
    rows_->setSpacing(0);
    column->addLayout(rows_);
    column->addStretch(1);
    layout()->addWidget(body_);
    // Comes last because refresh() needs the five value labels and rows_ of the new body.
    refresh();
}

void QuantMonitorSignalPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Built again a turn later: the change is still being told to the views
    // a new build replaces, and the new scheme is in effect only then.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        restyle_.schedule();
}

QWidget *QuantMonitorSignalPanel::orderTable(const QList<QStringList> &rows, QWidget *parent)
{
    auto *table = new QWidget(parent);
    auto *column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(tableRow(quantMonitorOrderColumns(), true, table));
    for (const QStringList &row : rows)
        column->addWidget(tableRow(row, false, table));
    // The stretch takes the spare height, so a short list stays at the top instead of spreading
    // over the table.
    column->addStretch(1);
    return table;
}

// Writes the values into the existing labels but makes the order rows anew each time, so the
// number of rows may change freely between calls.
void QuantMonitorSignalPanel::refresh()
{
    const QString none = QStringLiteral("—");
    // One text per label, in the order build() made them; an empty signal or order shows a dash.
    const QStringList shown{execution_.lastSignal().isEmpty() ? none : execution_.lastSignal(),
                            execution_.lastOrder().isEmpty() ? none : execution_.lastOrder(),
                            QString::number(execution_.confirmedCount()), QString::number(execution_.rejectedCount()), none};
    for (qsizetype i = 0; i < values_.size(); ++i)
        values_[i]->setText(shown[i]);
    // A layout item does not own its widget, so both are deleted; dropping the item alone would
    // leave the old row on the body.
    while (QLayoutItem *item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // A failed read adds a retry line above the orders and does not replace them: whatever orders
    // the monitor still holds are listed below it.
    if (const std::optional<QString> &failure = positions_.historyError()) {
        auto *retry = new QPushButton(fullDesktopText(QStringLiteral("订单历史读取失败 · 重试")), body_);
        retry->setObjectName(QStringLiteral("quant-monitor-history-retry"));
        retry->setFlat(true);
        retry->setToolTip(quantMonitorPlainTip(*failure));
        retry->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 9px; border: none; }")
                                 .arg(cssColour(QColor::fromRgba(FullDesktopPalette::roles(this).loss))));
        // The task works on the monitor alone, so it does not depend on this button, which the
        // next refresh deletes.
        QuantMonitorPositions *positions = &positions_;
        connect(retry, &QPushButton::clicked, this,
                [positions] { startDetached(positions->refreshHistory(), QStringLiteral("the order history")); });
        rows_->addWidget(retry);
    }
    const QList<QuantMonitorOrder> orders = positions_.recentOrders();
    // With 8 orders the first 5 are shown, with 2 both, and with none the area stays empty. The
    // order is the one recentOrders() gives.
    for (qsizetype i = 0; i < std::min<qsizetype>(orders.size(), shownOrders); ++i)
        rows_->addWidget(tableRow(quantMonitorOrderRow(orders[i]), false, body_));
}

// The rows are turned into text once, before the dialog opens, so an open dialog keeps its list
// while the panel behind it goes on following new orders.
QCoro::Task<void> QuantMonitorSignalPanel::showAll()
{
    QList<QStringList> rows;
    for (const QuantMonitorOrder &order : positions_.recentOrders())
        rows << quantMonitorOrderRow(order);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // At 22 px a row, the titles and 13 orders fit whole (14 × 22 = 308); a longer list scrolls.
    scroll->setFixedHeight(320);
    scroll->setWidget(orderTable(rows, scroll));
    FullDesktopDialogOptions options;
    options.cancelLabel = std::nullopt;
    options.maxWidth = 640;
    QCoro::Task<std::optional<bool>> shown =
        showFullDesktopDialog<bool>(this, QStringLiteral("最近订单"), scroll, QStringLiteral("关闭"), [] { return true; }, options);
    co_await std::move(shown);
}

} // namespace tavrin
