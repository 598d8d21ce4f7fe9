#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_table.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/table_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_state.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_tabs.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_detail_strip.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_row.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_spinner.h"
#include "app/utils/async/detached_task.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace tavrin {

namespace {

enum Page { loadingPage, messagePage, listPage };

// The header row: the column labels over a bottom line.
class TableHeader : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(TradeDeskPalette::line(this));
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }
};

QWidget *centred(QWidget *child)
{
    auto *host = new QWidget;
    auto *layout = new QVBoxLayout(host);
    layout->addStretch(1);
    layout->addWidget(child, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return host;
}

} // namespace

PositionOrderTable::PositionOrderTable(PositionsPanelState &state, QWidget *parent)
    : QWidget(parent),
      state_(state),
      header_(new TableHeader(this)),
      body_(new QStackedWidget(this)),
      message_(new ChromeLabel(QString(), 11, &TradeDeskPalette::muted)),
      list_(new QWidget)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_->setFixedHeight(28);
    new QHBoxLayout(header_);
    column->addWidget(header_);
    column->addWidget(body_, 1);
    body_->addWidget(centred(new PositionSpinner(20, 2)));
    message_->setTranslated(false);
    message_->setAlignment(Qt::AlignCenter);
    auto *messageHost = new QWidget;
    auto *messageColumn = new QVBoxLayout(messageHost);
    messageColumn->addStretch(1);
    messageColumn->addWidget(message_);
    messageColumn->addStretch(1);
    body_->addWidget(messageHost);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    listLayout_->setSpacing(0);
    listLayout_->addStretch(1);
    scroll->setWidget(list_);
    body_->addWidget(scroll);
    refresh();
}

QString PositionOrderTable::placeholder() const
{
    if (!state_.orderRows().isEmpty())
        return {};
    if (state_.loadError())
        return fullDesktopText(*state_.loadError());
    return fullDesktopText(state_.selectedTab()) + QStringLiteral(" · ") + fullDesktopText(QStringLiteral("暂无数据"));
}

void PositionOrderTable::refresh()
{
    const QList<PositionTableColumn> columns = positionTableColumns(state_.selectedTab(), state_.marginColumn());
    if (columns != columns_) {
        columns_ = columns;
        rebuildHeader();
        rowsKey_.clear();
    }
    const QList<OrderItemDTO> &orders = state_.orderRows();
    if (orders.isEmpty()) {
        body_->setCurrentIndex(state_.isLoading() && !state_.loadError() ? loadingPage : messagePage);
        message_->setSource(placeholder());
        rebuildRows();
        return;
    }
    body_->setCurrentIndex(listPage);
    QStringList key{state_.selectedTab(), state_.selectedOrderId().value_or(QString())};
    for (const OrderItemDTO &order : orders)
        key.append(order.orderId.value_or(QString()));
    if (state_.selectedOrderId())
        key.append(state_.busyOrderIds().contains(*state_.selectedOrderId()) ? QStringLiteral("busy") : QString());
    const QString joined = key.join(QLatin1Char('\n'));
    if (joined != rowsKey_) {
        rowsKey_ = joined;
        rebuildRows();
    }
    for (qsizetype i = 0; i < rows_.size(); ++i)
        rows_[i]->setInputs(state_.rowInputs(i));
}

void PositionOrderTable::rebuildHeader()
{
    QLayout *layout = header_->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *row = static_cast<QHBoxLayout *>(layout);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(6);
    for (const PositionTableColumn &column : std::as_const(columns_)) {
        auto *label = new TableLabel(column.label, column.alignEnd);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(label, column.weight);
    }
}

void PositionOrderTable::rebuildRows()
{
    while (listLayout_->count() > 1) {
        QLayoutItem *item = listLayout_->takeAt(0);
        delete item->widget();
        delete item;
    }
    rows_.clear();
    const QString tab = state_.selectedTab();
    const bool positions = tab == PositionsPanelTabs::positions;
    const bool openOrders = tab == PositionsPanelTabs::openOrders;
    PositionsPanelState *state = &state_;
    for (qsizetype i = 0; i < state_.orderRows().size(); ++i) {
        PositionRowActions actions;
        if (positions) {
            actions.onClose = [state, i] { startDetached(state->actions().closePosition(i), QStringLiteral("close")); };
            actions.onEditStops = [state, i] {
                startDetached(state->actions().editPositionStops(i), QStringLiteral("edit stops"));
            };
            actions.onEditStopLoss = [state, i] {
                startDetached(state->actions().editPositionStop(i, false), QStringLiteral("edit stop loss"));
            };
            actions.onEditTakeProfit = [state, i] {
                startDetached(state->actions().editPositionStop(i, true), QStringLiteral("edit take profit"));
            };
        }
        if (openOrders) {
            actions.onToggleDetails = [state, i] { state->toggleDetails(i); };
            actions.onCancel = [state, i] { startDetached(state->actions().cancelLimitOrder(i), QStringLiteral("cancel")); };
        }
        auto *row = new PositionOrderRow(columns_, actions);
        row->setInputs(state_.rowInputs(i));
        rows_.append(row);
        listLayout_->insertWidget(listLayout_->count() - 1, row);
        if (row->inputs().selected)
            listLayout_->insertWidget(listLayout_->count() - 1, new PositionDetailStrip(row->inputs(), actions));
    }
}

void PositionOrderTable::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        message_->setSource(placeholder());
        rowsKey_.clear();
    }
    QWidget::changeEvent(event);
}

} // namespace tavrin
