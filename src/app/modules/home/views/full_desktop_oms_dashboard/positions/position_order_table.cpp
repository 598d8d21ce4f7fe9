/*
 * Shows the state's orders as a header over a stack of three pages. refresh() takes the columns,
 * page and rows from the state, rebuilding the row widgets when a joined key of the orders changes
 * and otherwise passing new inputs to the ones it has. fitColumns() then gives header and rows one
 * list of least widths, and placeHeader() lines the header up with the list, again on a resize or
 * sideways scroll. The state is held by reference and its address goes into the rows' actions, so
 * it must outlive the table.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_table.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_state.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_tabs.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_detail_strip.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_row.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_spinner_look.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_table_header.h"
#include "app/utils/async/detached_task.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace tavrin {

namespace {

// The values are indexes into the stacked body, so the constructor has to add the pages in this
// order.
enum Page { loadingPage, messagePage, listPage };

// The host starts without a parent and takes the child over through its layout; the stack that the
// host is added to becomes its owner.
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
      header_(new PositionTableHeader(this)),
      body_(new QStackedWidget(this)),
      scroll_(new QScrollArea),
      message_(new ChromeLabel(QString(), 11, &TradeDeskPalette::muted)),
      list_(new QWidget)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    column->addWidget(body_, 1);
    body_->addWidget(centred(new ProgressRing(positionSpinner(20, 2))));
    // placeholder() returns text that has already been through fullDesktopText, so the label is
    // told not to translate it.
    message_->setTranslated(false);
    message_->setAlignment(Qt::AlignCenter);
    auto *messageHost = new QWidget;
    auto *messageColumn = new QVBoxLayout(messageHost);
    messageColumn->addStretch(1);
    messageColumn->addWidget(message_);
    messageColumn->addStretch(1);
    body_->addWidget(messageHost);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    // The child selectors reach the list inside the viewport but not the rows, which lie one level
    // deeper and paint their own ground.
    scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    listLayout_->setSpacing(0);
    // This stretch keeps a few rows at the top. It stays the last item for good: rows go in at
    // count() - 1, and a count above 1 means that rows are present.
    listLayout_->addStretch(1);
    scroll_->setWidget(list_);
    body_->addWidget(scroll_);
    // The header follows the rows' width, sideways scroll and visible width.
    connect(scroll_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeHeader(); });
    list_->installEventFilter(this);
    scroll_->viewport()->installEventFilter(this);
    header_->installEventFilter(this);
    refresh();
}

// A load error takes precedence over the empty text, which joins the tab's name and the "no data"
// words with a dot.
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
    // Rows are built for one list of columns, so new columns clear the key, which forces a
    // rebuild, and the fitted mark, which makes the widths be handed out again.
    if (columns != columns_) {
        columns_ = columns;
        header_->setColumns(columns_);
        rowsKey_.clear();
        fitted_ = false;
    }
    const QList<OrderItemDTO> &orders = state_.orderRows();
    if (orders.isEmpty()) {
        // The spinner needs loading without an error: once a load has failed, its message stays in
        // view even while another load runs.
        body_->setCurrentIndex(state_.isLoading() && !state_.loadError() ? loadingPage : messagePage);
        message_->setSource(placeholder());
        // The rows are gone: the next rows are built anew, even when they
        // are the ones shown before (a reload empties the table first).
        rowsKey_.clear();
        // With no orders the rebuild only removes the old rows and strip, leaving the stretch.
        if (listLayout_->count() > 1)
            rebuildRows();
        fitColumns();
        return;
    }
    body_->setCurrentIndex(listPage);
    // The key holds what decides which widgets exist: the tab, the selected order and the order
    // ids in sequence. With order 7 selected among 7 and 9 it reads tab, 7, 7, 9; selecting 9
    // changes the second entry and moves the strip, while a new price changes nothing here.
    QStringList key{state_.selectedTab(), textOr(state_.selectedOrderId())};
    for (const OrderItemDTO &order : orders)
        key.append(textOr(order.orderId));
    // The detail strip gets its inputs only when it is built, so a change of the selected order's
    // busy state must rebuild it. Other rows take theirs through setInputs.
    if (state_.selectedOrderId())
        key.append(state_.busyOrderIds().contains(*state_.selectedOrderId()) ? QStringLiteral("busy") : QString());
    const QString joined = key.join(QLatin1Char('\n'));
    if (joined != rowsKey_) {
        rowsKey_ = joined;
        rebuildRows();
    }
    // Row i shows order i: the key has one entry per order, so both lists have the same length
    // here.
    for (qsizetype i = 0; i < rows_.size(); ++i)
        rows_[i]->setInputs(state_.rowInputs(i));
    fitColumns();
}

// Takes the widest of the label and the cells for each column and hands the result to the header
// and every row. A label of 40 over cells of 55 and 48 gives 55. Needs the rows to have their
// inputs already, since their natural widths are read here.
void PositionOrderTable::fitColumns()
{
    // Without rows there is nothing to scroll to: the labels share the width.
    QList<int> widths;
    if (!rows_.isEmpty()) {
        widths = header_->naturalWidths();
        for (const PositionOrderRow *row : std::as_const(rows_)) {
            const QList<int> &cells = row->naturalWidths();
            for (qsizetype i = 0; i < cells.size() && i < widths.size(); ++i)
                widths[i] = std::max(widths[i], cells[i]);
        }
    }
    // Refreshed at every quote, the table mostly keeps its widths: only a
    // change reaches the cells and the header.
    // A resize or a sideways scroll places the header on its own.
    const int page = body_->currentIndex();
    // The page is compared too, because the header fills the table on the spinner and message
    // pages but is placed by scroll position on the list.
    if (fitted_ && widths == fittedWidths_ && page == fittedPage_)
        return;
    fitted_ = true;
    fittedWidths_ = widths;
    fittedPage_ = page;
    // Without rows the list is empty, which drops the labels' least widths to 0.
    header_->setColumnWidths(widths);
    for (PositionOrderRow *row : std::as_const(rows_))
        row->setColumnWidths(widths);
    placeHeader();
}

// Passes the list's scroll position on to the header and to the rows' pinned cells. With a
// viewport of 600 px and an offset of 100, the visible part ends at 700 in row coordinates, and
// that is where a pinned cell must end.
void PositionOrderTable::placeHeader()
{
    if (body_->currentIndex() != listPage) {
        header_->fill();
        return;
    }
    // Both values are in pixels; the viewport's width already leaves out a vertical scroll bar
    // that takes up space beside it.
    const int offset = scroll_->horizontalScrollBar()->value();
    const int visible = scroll_->viewport()->width();
    // The positions' close column stays in sight while the others scroll.
    header_->setPinsLastColumn(!columns_.isEmpty() && columns_.constLast().label == u"操作");
    // The pinning flag must be set before this call, which works out the pinned end from it.
    header_->place(visible, list_->width(), offset);
    for (PositionOrderRow *row : std::as_const(rows_))
        row->pinEnd(offset + visible);
}

bool PositionOrderTable::eventFilter(QObject *watched, QEvent *event)
{
    // The list's width sets the strip's, the viewport's sets the visible part, and the header's
    // own width limits both. The event is only observed and still reaches its widget.
    if (event->type() == QEvent::Resize && (watched == list_ || watched == scroll_->viewport() || watched == header_))
        placeHeader();
    return QWidget::eventFilter(watched, event);
}

// Replaces every row, and the strip under the selected one, from the state's current orders. It
// leaves rowsKey_ alone: refresh() stores the new key before calling or clears it.
void PositionOrderTable::rebuildRows()
{
    // A rebuild may start inside an event of the row or strip it replaces
    // (a tap that opens the detail strip, a cancel pressed on it): the old
    // widgets go once that event has returned.
    while (listLayout_->count() > 1) {
        // takeAt() hands the layout item to the caller, and deleting the item does not delete its
        // widget, so the two are released separately.
        QLayoutItem *item = listLayout_->takeAt(0);
        if (QWidget *widget = item->widget()) {
            // Losing its parent hides the widget at once, so it is not seen among the new rows
            // while its deletion waits for the event loop.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    rows_.clear();
    // New rows take their widths and their pinned end afresh.
    fitted_ = false;
    const QString tab = state_.selectedTab();
    const bool positions = tab == PositionsPanelTabs::positions;
    const bool openOrders = tab == PositionsPanelTabs::openOrders;
    // The actions capture this pointer and the row's index, not the order. The index is looked up
    // when the action runs, so it holds while the rows match orderRows(); a changed id or sequence
    // alters the key and rebuilds them.
    PositionsPanelState *state = &state_;
    for (qsizetype i = 0; i < state_.orderRows().size(); ++i) {
        PositionRowActions actions;
        // Tabs other than these two leave the actions unset, so their rows offer none.
        if (positions) {
            actions.onClose = [state, i] { startDetached(state->actions().closePosition(i), QStringLiteral("close")); };
            actions.onEditStops = [state, i] {
                startDetached(state->actions().editPositionStops(i), QStringLiteral("edit stops"));
            };
            // The flag picks the stop: false is the stop loss, true the take profit.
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
        // The inputs come before the selected test below, which reads them back from the row.
        row->setInputs(state_.rowInputs(i));
        rows_.append(row);
        listLayout_->insertWidget(listLayout_->count() - 1, row);
        // The strip goes directly under its row and gets the same actions, so its controls do what
        // the row's do.
        if (row->inputs().selected)
            listLayout_->insertWidget(listLayout_->count() - 1, new PositionDetailStrip(row->inputs(), actions));
    }
}

void PositionOrderTable::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        message_->setSource(placeholder());
        // The orders are the same in the new language, so without clearing the key the queued
        // refresh would keep the old rows.
        rowsKey_.clear();
        // The rows take the new texts, and the columns their widths, once
        // every label has been told of the language.
        QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
    }
    QWidget::changeEvent(event);
}

} // namespace tavrin
