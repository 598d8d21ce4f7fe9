/*
 * Shows the positions or the orders as a painted table under two tab buttons, and does as little
 * as a change allows. The two subscriptions only note what changed and ask follow_ for a refresh,
 * which tries three steps from cheap to dear: setting the figures of the pushed orders, setting
 * the figures of all rows, and building the table's content anew. shownShape_ and shownSources_
 * record what the content on screen was built from and decide between the last two. The pushed ids
 * and changed_ are used up by each refresh, and rows_ points into the present content only.
 */
#include "app/modules/home/widgets/quant_monitor/quant_monitor_positions_panel.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_plain_tip.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_refresh_phases.h"

#include "app/modules/home/widgets/quant_monitor/quant_monitor_scroll_ground.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_close_dialog.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_position_rows.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_style.h"
#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/desktop_kit/style_sheet_change.h"
#include "theme/desktop_role_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

// The frame of tabs and scroll area is made once; what lies inside the scroll area comes from
// refresh, which is run at the end so that the panel does not wait for a first notification.
QuantMonitorPositionsPanel::QuantMonitorPositionsPanel(QuantMonitorPositions &positions, QWidget *parent)
    : QWidget(parent), positions_(positions)
{
    setObjectName(QStringLiteral("quant-monitor-positions"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *tabs = new QWidget(this);
    tabs->setFixedHeight(28);
    auto *tabLine = new QHBoxLayout(tabs);
    tabLine->setContentsMargins(8, 0, 8, 0);
    tabLine->setSpacing(12);
    // A press only tells the monitor which tab is wanted. The panel keeps no tab of its own and
    // reads the choice back from the monitor when it refreshes.
    const auto tab = [this, tabs, tabLine](const char *key, bool orders) {
        auto *button = new QToolButton(tabs);
        button->setObjectName(QString::fromLatin1(key));
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        QuantMonitorPositions *monitor = &positions_;
        connect(button, &QToolButton::clicked, this, [monitor, orders] { monitor->selectTab(orders); });
        tabLine->addWidget(button);
        return button;
    };
    positionsTab_ = tab("quant-monitor-positions-tab", false);
    ordersTab_ = tab("quant-monitor-orders-tab", true);
    tabLine->addStretch(1);
    column->addWidget(tabs);
    // This area scrolls the header and rows sideways together. Its vertical bar stays off because
    // the rows get a scroll area of their own inside it, which keeps the header in place while
    // they move.
    table_ = new QScrollArea(this);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setWidgetResizable(true);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(table_, 1);
    follow_ = new FrameRefresh(*this, [this] { refresh(); });
    follow_->setFadePhase(QuantMonitorRefreshPhase::positions);
    // A change of state may touch anything, so the flag rules out the path for pushed figures at
    // the next refresh.
    watch_ = positions_.subscribe([this] {
        changed_ = true;
        follow_->request();
    });
    // Only the order's id is kept, not its profit: the refresh reads the latest value. Three
    // pushes for one order before a refresh leave one entry in the set.
    floatsWatch_ = positions_.subscribeFloats([this](const QString &orderId) {
        pushed_.insert(orderId);
        follow_->request();
    });
    refresh();
}

void QuantMonitorPositionsPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A turn later, once the new scheme is in effect everywhere.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        restyle_.schedule();
}

// Header texts are all translated; in a row only the direction (column 2 for orders, 1 for
// positions) and column 6 are, and the rest is shown as formed. A cell's tooltip is its shown
// text, except that column 5 of a position explains how the return is worked out.
QuantMonitorPositionTable::Line QuantMonitorPositionsPanel::line(const QStringList &cells, bool header,
                                                                 const QString &key) const
{
    const bool ordersTab = positions_.ordersTab();
    const int directionColumn = ordersTab ? 2 : 1;
    QuantMonitorPositionTable::Line shown{key, {}, {}};
    for (int i = 0; i < cells.size(); ++i) {
        const bool translated = header || i == directionColumn || i == 6;
        const QString text = translated ? fullDesktopText(cells[i]) : cells[i];
        shown.cells << text;
        shown.tips << (!header && !ordersTab && i == 5 ? figureTip(i, text) : text);
    }
    return shown;
}

QString QuantMonitorPositionsPanel::figureTip(int column, const QString &text) const
{
    return column == 5 ? fullDesktopText(QStringLiteral("浮动盈亏 / 持仓成本 × 100%")) : text;
}

// The button has no parent yet: the caller hands it to setAction, which takes it as a child. It
// can be pressed only for an order that has an id, a quantity above zero and no close under way,
// so a missing quantity or one of 0 leaves it disabled.
QToolButton *QuantMonitorPositionsPanel::closeButton(const OrderItemDTO &held)
{
    const QString orderId = held.orderId ? held.orderId->text() : QString();
    // An order without an id is looked up under a default OrderId, here and wherever the closing
    // state is compared.
    const bool closing = positions_.closing(held.orderId.value_or(OrderId()));
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("quant-monitor-close-") + orderId);
    close->setText(fullDesktopText(closing ? QStringLiteral("待确认") : QStringLiteral("平仓")));
    close->setEnabled(!closing && held.qty && held.qty->decimal() > Decimal() && !orderId.isEmpty());
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: 1px solid %2; border-radius: 5px;"
                                        " padding: 1px 8px; font-size: 10px; }")
                             .arg(monitorCss(FullDesktopPalette::blue(this)), monitorCss(FullDesktopPalette::line(this))));
    QuantMonitorPositions *monitor = &positions_;
    // The order is captured by value, so the dialog gets the one this button was built for even
    // after a load replaces the list. Passing the panel as context ends the connection with it.
    connect(close, &QToolButton::clicked, this, [this, monitor, held] {
        startDetached(showQuantMonitorCloseDialog(this, *monitor, held), QStringLiteral("the close dialog"));
    });
    return close;
}

QuantMonitorPositionsPanel::FigureColours QuantMonitorPositionsPanel::figureColours() const
{
    const DesktopRoleColors &roles = FullDesktopPalette::roles(this);
    return {QColor::fromRgba(roles.gain), QColor::fromRgba(roles.loss), FullDesktopPalette::text(this)};
}

QColor QuantMonitorPositionsPanel::FigureColours::of(const std::optional<Decimal> &pnl) const
{
    if (pnl && *pnl > Decimal())
        return gain;
    if (pnl && *pnl < Decimal())
        return loss;
    return text;
}

// Gathers what must stay equal for the built content to be kept. Anything newly drawn from the
// view or the theme belongs here too, and in shapeSourcesOf, or a change of it alone would not
// rebuild the table.
QuantMonitorPositionsPanel::Shape QuantMonitorPositionsPanel::shapeOf(const QuantMonitorPositionRows::View &view) const
{
    Shape shape;
    shape.ordersTab = view.ordersTab;
    shape.loading = view.loading;
    shape.error = view.error;
    shape.note = view.note;
    shape.ready = positions_.monitor().ready();
    // One translated text stands for the whole language: when its translation differs, the shapes
    // differ and everything is built in the new language.
    shape.language = fullDesktopText(QStringLiteral("当前持仓"));
    shape.text = FullDesktopPalette::text(this).rgba();
    shape.gain = FullDesktopPalette::roles(this).gain;
    for (const QuantMonitorPositionRows::Row &row : view.rows) {
        shape.keys << row.key;
        QStringList cells = row.cells;
        if (!view.ordersTab) {
            // The two profit cells are emptied rather than removed, so the other cells keep their
            // columns. A row whose cell 4 goes from 1.20 to 1.35 still gives an equal shape.
            for (const int column : {4, 5}) {
                if (column < cells.size())
                    cells[column].clear();
            }
        }
        shape.cells << cells;
    }
    // There is one entry per position, empty where none is closing, so the place in the list
    // counts. With the second of three closing, the list is empty, id, empty, and the change
    // rebuilds the buttons.
    if (!view.ordersTab) {
        for (const OrderItemDTO &held : positions_.positions()) {
            shape.closing << (positions_.closing(held.orderId.value_or(OrderId())) ? textOr(held.orderId) : QString());
        }
    }
    return shape;
}

QuantMonitorPositionsPanel::ShapeSources QuantMonitorPositionsPanel::shapeSourcesOf(
    const QuantMonitorPositionRows::View &view, const QList<OrderItemDTO> &held) const
{
    ShapeSources sources;
    // The positions' list is shared while no load replaced it: the same
    // data is the same orders, so the same cells besides the figures.
    sources.held = held.constData();
    sources.count = held.size();
    sources.loading = view.loading;
    sources.error = view.error;
    sources.note = view.note;
    sources.ready = positions_.monitor().ready();
    for (const OrderItemDTO &item : held) {
        sources.closing << (positions_.closing(item.orderId.value_or(OrderId())) ? textOr(item.orderId) : QString());
    }
    sources.language = fullDesktopText(QStringLiteral("当前持仓"));
    sources.text = FullDesktopPalette::text(this).rgba();
    sources.gain = FullDesktopPalette::roles(this).gain;
    return sources;
}

// Returns true when the content on screen may stay, its figures brought up to date where it has
// rows, and false when refresh must build. The new shape is recorded before false is returned, so
// the caller has to go through with the build.
bool QuantMonitorPositionsPanel::updateFigures(const QuantMonitorPositionRows::View &view)
{
    // The orders' tab has no figures that roll: it is built each time.
    if (view.ordersTab) {
        shownShape_ = shapeOf(view);
        // Sources left from the positions' tab could match on the way back to it and skip the
        // comparison of shapes, which is what notices the change of tab.
        shownSources_.reset();
        return false;
    }
    ShapeSources sources = shapeSourcesOf(view, positions_.positions());
    if (!shownSources_ || *shownSources_ != sources) {
        // Other sources may still form the same rows (a reload of the same
        // positions): the cells decide.
        Shape shape = shapeOf(view);
        // Compared before the move below empties shape. The sources are stored in either case, so
        // the next push finds them equal and skips shapeOf.
        const bool same = shownShape_ && *shownShape_ == shape;
        shownShape_ = std::move(shape);
        shownSources_ = std::move(sources);
        if (!same)
            return false;
    }
    // A push moves one position's figures: the other cells stay as shown.
    if (!rows_)
        return true;
    const FigureColours colours = figureColours();
    // Left empty until the first figure that really changed, then shared by the rows after it; a
    // pass that changes nothing never works it out.
    std::optional<QRect> areaInView;
    // A mismatch may come after earlier rows were already set. That does no harm, since false
    // makes the caller replace the whole table.
    for (qsizetype index = 0; index < view.rows.size(); ++index) {
        if (!showFigures(index, view.rows[index], colours, areaInView))
            return false;
    }
    return true;
}

// The key is compared as well as the index, so a figure is never put on another position's row.
bool QuantMonitorPositionsPanel::showFigures(qsizetype index, const QuantMonitorPositionRows::Row &row,
                                             const FigureColours &colours, std::optional<QRect> &areaInView)
{
    if (index >= rows_->lineCount() || rows_->line(index).key != row.key)
        return false;
    const QColor colour = colours.of(row.pnl);
    std::optional<bool> inView;
    // A cell is left alone only when both its text and its ink are as shown; a new ink with the
    // same text still sets it.
    for (const int column : QuantMonitorPositionRows::figureColumns) {
        if (column >= row.cells.size())
            return false;
        const QString &text = row.cells[column];
        if (rows_->line(index).cells.value(column) == text && rows_->figureInk(index, column) == colour)
            continue;
        // A figure scrolled out of view takes its new value at once:
        // rolling it would step on every frame for no one to see.
        if (!areaInView)
            areaInView = rows_->areaInView();
        if (!inView)
            inView = rows_->lineInView(index, *areaInView);
        // The return's tip is one text, set when the rows were built (a new
        // language builds them again); the profit's is its figure.
        const QString tip = column == 5 ? rows_->line(index).tips.value(column) : text;
        rows_->setFigure(index, column, text, colour, tip, *inView);
    }
    return true;
}

// Needs the positions' tab, rows on screen and the very list they were built from, by address and
// length. shownShape_ needs no update afterwards because it leaves the profit cells out.
bool QuantMonitorPositionsPanel::updatePushedFigures()
{
    // Only profits were pushed since the rows were shown: the rows of
    // those positions alone are formed again, against the same list.
    const QList<OrderItemDTO> held = positions_.positions();
    if (!rows_ || positions_.ordersTab() || !shownSources_ || held.constData() != shownSources_->held ||
        held.size() != shownSources_->count)
        return false;
    const QString label = positions_.monitor().selectedLabel().value_or(QString());
    const FigureColours colours = figureColours();
    std::optional<QRect> areaInView;
    // Ids are taken out of the set as their rows are found, so the loop ends early: with only the
    // second of fifty positions pushed, it stops after index 1. An id that matches no position
    // stays in the set for refresh to clear.
    for (qsizetype index = 0; index < held.size() && !pushed_.isEmpty(); ++index) {
        const QString orderId = held[index].orderId ? held[index].orderId->text() : QString();
        if (!pushed_.remove(orderId))
            continue;
        const QuantMonitorPositionRows::Row &row =
            formedRows_.position(held, index, positions_.floating(held[index]), label);
        if (!showFigures(index, row, colours, areaInView))
            return false;
    }
    return true;
}

// Used in the middle of an empty table and in the footer below rows. The tooltip shows the first
// error present, the account's before the orders' and the history's, or a general text when there
// is none.
QWidget *QuantMonitorPositionsPanel::retryButton(QWidget *parent)
{
    const QuantMonitorAccounts &accounts = positions_.monitor();
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("quant-monitor-positions-retry"));
    button->setAutoRaise(true);
    button->setText(fullDesktopText(QStringLiteral("数据加载失败 · 重试")));
    std::optional<QString> tip = accounts.error();
    if (!tip)
        tip = accounts.ordersError();
    if (!tip)
        tip = positions_.historyError();
    button->setToolTip(quantMonitorPlainTip(tip.value_or(fullDesktopText(QStringLiteral("数据加载失败")))));
    button->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; }")
                              .arg(monitorCss(QColor::fromRgba(FullDesktopPalette::roles(this).loss))));
    connect(button, &QToolButton::clicked, this, [this] { retry(); });
    return button;
}

// Repeats the load that failed. After an account error that is the list of accounts while none is
// selected, or else the selected coin again; after any other error it is the positions' own
// refresh.
void QuantMonitorPositionsPanel::retry()
{
    QuantMonitorAccounts &accounts = const_cast<QuantMonitorAccounts &>(positions_.monitor());
    if (accounts.error()) {
        if (!accounts.selected())
            startDetached(accounts.loadAccounts(), QStringLiteral("the run monitor's accounts"));
        else
            startDetached(accounts.select(accounts.selected()->coin), QStringLiteral("the run monitor's account"));
        return;
    }
    startDetached(positions_.refresh(), QStringLiteral("the run monitor's positions"));
}

void QuantMonitorPositionsPanel::refresh()
{
    // Read before the flag is cleared. When a state change and pushes fall into the same refresh,
    // the change wins and the short path is not tried.
    const bool onlyPushed = !changed_ && !pushed_.isEmpty();
    changed_ = false;
    if (onlyPushed && updatePushedFigures()) {
        pushed_.clear();
        return;
    }
    // The full view below covers every row's figures, so ids still waiting have nothing left to
    // ask for.
    pushed_.clear();
    const QuantMonitorPositionRows::View view = QuantMonitorPositionRows::of(positions_, &formedRows_);
    // A profit push changes only the figures: the rows stay.
    if (updateFigures(view))
        return;
    const QColor accent = FullDesktopPalette::blue(this);
    const QColor muted = FullDesktopPalette::muted(this);
    positionsTab_->setText(fullDesktopText(QStringLiteral("当前持仓")));
    ordersTab_->setText(fullDesktopText(QStringLiteral("今日订单")));
    positionsTab_->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; font-size: 11px; }")
                                     .arg(monitorCss(view.ordersTab ? muted : accent)));
    ordersTab_->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; font-size: 11px; }")
                                  .arg(monitorCss(view.ordersTab ? accent : muted)));

    // The press that rebuilds may come from inside the old table.
    if (QWidget *old = table_->takeWidget()) {
        // takeWidget gives up ownership, so the old content has to be deleted here. Deleting it at
        // once could destroy a button whose click is still being handled; deleteLater waits for
        // the event loop.
        old->hide();
        old->deleteLater();
    }
    // The old table lives on until the event loop deletes it, so the pointer would not turn null
    // by itself yet. Content without rows must leave it null, which updateFigures and rows() rely
    // on.
    rows_.clear();
    auto *content = new QWidget;
    content->setMinimumWidth(QuantMonitorPositionRows::minimumTableWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QColor divider = FullDesktopPalette::line(this);
    // The header is a table of the same class with a single line, so its columns are laid out by
    // the same code as the rows' columns.
    auto *header = new QuantMonitorPositionTable(
        view.ordersTab,
        {.text = muted, .divider = divider, .ground = FullDesktopPalette::raised(this), .textPixels = 10,
         .height = QuantMonitorPositionTable::headerHeight},
        content);
    header->setObjectName(QStringLiteral("quant-monitor-positions-header"));
    header->setLines({line(QuantMonitorPositionRows::headers(view.ordersTab), true, {})});
    column->addWidget(header);
    const bool ready = positions_.monitor().ready();
    if (ready && !view.rows.isEmpty()) {
        auto *list = new QScrollArea(content);
        list->setFrameShape(QFrame::NoFrame);
        list->setWidgetResizable(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *rows = new QuantMonitorPositionTable(view.ordersTab, {.text = FullDesktopPalette::text(this), .divider = divider, .ground = std::nullopt});
        rows->setObjectName(QStringLiteral("quant-monitor-positions-rows"));
        QList<QuantMonitorPositionTable::Line> lines;
        for (const QuantMonitorPositionRows::Row &each : view.rows)
            lines << line(each.cells, false, each.key);
        // Orders get no figure columns, so all their cells are plain text.
        rows->setLines(std::move(lines), view.ordersTab ? QList<int>() : QList<int>(std::begin(QuantMonitorPositionRows::figureColumns), std::end(QuantMonitorPositionRows::figureColumns)));
        if (!view.ordersTab) {
            const QList<OrderItemDTO> held = positions_.positions();
            const FigureColours colours = figureColours();
            // setLines carries texts but no ink, so the figures are set once more with their
            // colours. They do not roll here: a freshly built table shows its values at once.
            // Buttons are matched to rows by index.
            for (qsizetype i = 0; i < view.rows.size(); ++i) {
                for (const int figure : QuantMonitorPositionRows::figureColumns) {
                    const QString &text = rows->line(i).cells.value(figure);
                    rows->setFigure(i, figure, text, colours.of(view.rows[i].pnl), figureTip(figure, text), false);
                }
                if (i < held.size())
                    rows->setAction(i, closeButton(held[i]));
            }
        }
        list->setWidget(rows);
        rows_ = rows;
        column->addWidget(list, 1);
        // A failed load does not take away rows that are already there; the retry goes into a
        // footer below them.
        if (view.error) {
            auto *footer = new QWidget(content);
            footer->setFixedHeight(26);
            auto *footerLine = new QHBoxLayout(footer);
            footerLine->setContentsMargins(8, 0, 8, 0);
            footerLine->addWidget(retryButton(footer));
            footerLine->addStretch(1);
            column->addWidget(footer);
        }
    } else {
        // Without rows one widget stands in the middle. Loading goes before an error, so a retry
        // under way shows the spinner, and the note appears only when neither holds.
        QWidget *centre = nullptr;
        if (view.loading) {
            auto *spinner = new QProgressBar(content);
            spinner->setObjectName(QStringLiteral("quant-monitor-positions-loading"));
            // An empty range makes the bar a busy indicator without a percentage.
            spinner->setRange(0, 0);
            spinner->setTextVisible(false);
            spinner->setFixedSize(16, 16);
            centre = spinner;
        } else if (!view.error) {
            auto *note = new QLabel(fullDesktopText(view.note), content);
            note->setObjectName(QStringLiteral("quant-monitor-positions-note"));
            note->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(monitorCss(muted)));
            centre = note;
        } else {
            centre = retryButton(content);
        }
        column->addStretch(1);
        column->addWidget(centre, 0, Qt::AlignHCenter);
        column->addStretch(1);
    }
    table_->setWidget(content);
    // Has to follow setWidget: it searches the content now in place, and so reaches the rows'
    // inner scroll area too.
    showPanelGroundThrough(*table_);
}

} // namespace tavrin
