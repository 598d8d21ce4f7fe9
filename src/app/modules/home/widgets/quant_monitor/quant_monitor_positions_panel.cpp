#include "app/modules/home/widgets/quant_monitor/quant_monitor_positions_panel.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_plain_tip.h"

#include "app/modules/home/widgets/quant_monitor/quant_monitor_scroll_ground.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_close_dialog.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_figure_slot.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_position_rows.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_style.h"
#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/chart/financial_animated_number.h"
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

namespace {

int shareOf(int column, bool ordersTab)
{
    if (column == 0 || column == 4)
        return 13;
    if (column == 6 && !ordersTab)
        return 16;
    return 10;
}

} // namespace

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
    table_ = new QScrollArea(this);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setWidgetResizable(true);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(table_, 1);
    follow_ = new FrameRefresh(*this, [this] { refresh(); });
    watch_ = positions_.subscribe([this] { follow_->request(); });
    refresh();
}

void QuantMonitorPositionsPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A turn later, once the new scheme is in effect everywhere.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        restyle_.schedule();
}

QWidget *QuantMonitorPositionsPanel::row(const QStringList &cells, bool header, const QString &key,
                                         const std::optional<Decimal> &pnl, QWidget *action, QWidget *parent)
{
    const bool ordersTab = positions_.ordersTab();
    auto *line = new QWidget(parent);
    line->setObjectName(header ? QStringLiteral("quant-monitor-positions-header") : key);
    line->setAttribute(Qt::WA_StyledBackground, true);
    line->setFixedHeight(header ? 23 : 30);
    auto *cellsLine = new QHBoxLayout(line);
    cellsLine->setContentsMargins(8, 0, 8, 0);
    cellsLine->setSpacing(6);
    const QColor text = FullDesktopPalette::text(this);
    const int directionColumn = ordersTab ? 2 : 1;
    for (int i = 0; i < cells.size(); ++i) {
        const bool translated = header || i == directionColumn || i == 6;
        const QString shown = translated ? fullDesktopText(cells[i]) : cells[i];
        QWidget *cell = nullptr;
        if (!header && !ordersTab && (i == 4 || i == 5)) {
            const QString figureKey = key + QLatin1Char('/') + QString::number(i);
            TextStyle style;
            style.fontFamily = quantWorkbenchFont().family();
            style.fontSize = 11;
            auto *slot = new QuantMonitorFigureSlot(line);
            auto *number = new FinancialAnimatedNumber(shownFigures_.value(figureKey, shown),
                                                       {.style = style, .translate = false}, figureKey, slot);
            slot->hold(number);
            const QColor colour = figureColours().of(pnl);
            showFigure(*number, key, i, shown, colour, true);
            figureCells_[key].append(FigureCell{i, number, colour.rgba()});
            cell = slot;
        } else {
            auto *label = new QLabel(line);
            label->setTextFormat(Qt::PlainText);
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            label->setText(label->fontMetrics().elidedText(shown, Qt::ElideRight, 400));
            label->setToolTip(quantMonitorPlainTip(shown));
            label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                                     .arg(monitorCss(header ? FullDesktopPalette::muted(this) : text))
                                     .arg(header ? 10 : 11));
            cell = label;
        }
        auto *box = new QHBoxLayout;
        box->setSpacing(4);
        box->addWidget(cell, 1);
        if (i == 6 && action)
            box->addWidget(action);
        cellsLine->addLayout(box, shareOf(i, ordersTab));
    }
    line->setStyleSheet(QStringLiteral("#%1 { border-bottom: 1px solid %2; %3 }")
                            .arg(line->objectName(), monitorCss(FullDesktopPalette::line(this)),
                                 // A rule with a border fills the rest with the window's ground
                                 // unless it names one.
                                 header ? QStringLiteral("background: %1;").arg(monitorCss(FullDesktopPalette::raised(this)))
                                        : QStringLiteral("background: transparent;")));
    return line;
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

void QuantMonitorPositionsPanel::showFigure(FinancialAnimatedNumber &number, const QString &key, int column,
                                            const QString &text, const QColor &colour, bool recolour)
{
    const QString figureKey = key + QLatin1Char('/') + QString::number(column);
    number.setValue(text, figureKey);
    shownFigures_.insert(figureKey, text);
    if (recolour)
        number.setInk(colour);
    const QString tip = column == 5 ? fullDesktopText(QStringLiteral("浮动盈亏 / 持仓成本 × 100%")) : text;
    if (number.toolTip() != tip)
        number.setToolTip(tip);
}

QuantMonitorPositionsPanel::Shape QuantMonitorPositionsPanel::shapeOf(const QuantMonitorPositionRows::View &view) const
{
    Shape shape;
    shape.ordersTab = view.ordersTab;
    shape.loading = view.loading;
    shape.error = view.error;
    shape.note = view.note;
    shape.ready = positions_.monitor().ready();
    shape.language = fullDesktopText(QStringLiteral("当前持仓"));
    shape.text = FullDesktopPalette::text(this).rgba();
    shape.gain = FullDesktopPalette::roles(this).gain;
    for (const QuantMonitorPositionRows::Row &row : view.rows) {
        shape.keys << row.key;
        QStringList cells = row.cells;
        if (!view.ordersTab) {
            for (const int column : {4, 5}) {
                if (column < cells.size())
                    cells[column].clear();
            }
        }
        shape.cells << cells;
    }
    if (!view.ordersTab) {
        for (const OrderItemDTO &held : positions_.positions()) {
            const QString orderId = held.orderId ? held.orderId->text() : QString();
            shape.closing << (positions_.closing(orderId) ? orderId : QString());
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
        const QString orderId = item.orderId ? item.orderId->text() : QString();
        sources.closing << (positions_.closing(orderId) ? orderId : QString());
    }
    sources.language = fullDesktopText(QStringLiteral("当前持仓"));
    sources.text = FullDesktopPalette::text(this).rgba();
    sources.gain = FullDesktopPalette::roles(this).gain;
    return sources;
}

bool QuantMonitorPositionsPanel::updateFigures(const QuantMonitorPositionRows::View &view)
{
    // The orders' tab has no figures that roll: it is built each time.
    if (view.ordersTab) {
        shownShape_ = shapeOf(view);
        shownSources_.reset();
        return false;
    }
    ShapeSources sources = shapeSourcesOf(view, positions_.positions());
    if (!shownSources_ || *shownSources_ != sources) {
        // Other sources may still form the same rows (a reload of the same
        // positions): the cells decide.
        Shape shape = shapeOf(view);
        const bool same = shownShape_ && *shownShape_ == shape;
        shownShape_ = std::move(shape);
        shownSources_ = std::move(sources);
        if (!same)
            return false;
    }
    // A push moves one position's figures: the other cells stay as shown.
    const FigureColours colours = figureColours();
    for (const QuantMonitorPositionRows::Row &row : view.rows) {
        const auto cells = figureCells_.find(row.key);
        if (cells == figureCells_.end())
            continue;
        const QColor colour = colours.of(row.pnl);
        for (FigureCell &cell : *cells) {
            if (!cell.number || cell.column >= row.cells.size())
                return false;
            const QString &text = row.cells[cell.column];
            const bool recolour = cell.colour != colour.rgba();
            if (!recolour && cell.number->text() == text)
                continue;
            // A figure scrolled out of view takes its new value at once:
            // rolling it would step on every frame for no one to see.
            if (const bool rolls = inView(*cell.number); rolls != cell.rolls) {
                cell.number->setAnimate(rolls);
                cell.rolls = rolls;
            }
            showFigure(*cell.number, row.key, cell.column, text, colour, recolour);
            cell.colour = colour.rgba();
        }
    }
    return true;
}

bool QuantMonitorPositionsPanel::inView(const QWidget &figure) const
{
    const QWidget *rows = rowsList_ ? rowsList_->widget() : nullptr;
    if (!rows || !rows->isAncestorOf(&figure))
        return true;
    const QRect shown(-rows->pos(), rowsList_->viewport()->size());
    return QRect(figure.mapTo(rows, QPoint()), figure.size()).intersects(shown);
}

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
        old->hide();
        old->deleteLater();
    }
    figureCells_.clear();
    rowsList_.clear();
    auto *content = new QWidget;
    content->setMinimumWidth(QuantMonitorPositionRows::minimumTableWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(row(QuantMonitorPositionRows::headers(view.ordersTab), true, {}, std::nullopt, nullptr, content));
    const bool ready = positions_.monitor().ready();
    if (ready && !view.rows.isEmpty()) {
        auto *list = new QScrollArea(content);
        list->setFrameShape(QFrame::NoFrame);
        list->setWidgetResizable(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *rows = new QWidget;
        auto *rowsColumn = new QVBoxLayout(rows);
        rowsColumn->setContentsMargins(0, 0, 0, 0);
        rowsColumn->setSpacing(0);
        const QList<OrderItemDTO> held = view.ordersTab ? QList<OrderItemDTO>() : positions_.positions();
        for (qsizetype i = 0; i < view.rows.size(); ++i) {
            QWidget *action = nullptr;
            if (!view.ordersTab && i < held.size()) {
                const OrderItemDTO item = held[i];
                const QString orderId = item.orderId ? item.orderId->text() : QString();
                const bool closing = positions_.closing(orderId);
                auto *close = new QToolButton;
                close->setObjectName(QStringLiteral("quant-monitor-close-") + orderId);
                close->setText(fullDesktopText(closing ? QStringLiteral("待确认") : QStringLiteral("平仓")));
                close->setEnabled(!closing && item.qty && item.qty->decimal() > Decimal() && !orderId.isEmpty());
                close->setCursor(Qt::PointingHandCursor);
                close->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: 1px solid %2; border-radius: 5px;"
                                                    " padding: 1px 8px; font-size: 10px; }")
                                         .arg(monitorCss(accent), monitorCss(FullDesktopPalette::line(this))));
                QuantMonitorPositions *monitor = &positions_;
                connect(close, &QToolButton::clicked, this, [this, monitor, item] {
                    startDetached(showQuantMonitorCloseDialog(this, *monitor, item), QStringLiteral("the close dialog"));
                });
                action = close;
            }
            rowsColumn->addWidget(row(view.rows[i].cells, false, view.rows[i].key, view.rows[i].pnl, action, rows));
        }
        rowsColumn->addStretch(1);
        list->setWidget(rows);
        rowsList_ = list;
        column->addWidget(list, 1);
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
        QWidget *centre = nullptr;
        if (view.loading) {
            auto *spinner = new QProgressBar(content);
            spinner->setObjectName(QStringLiteral("quant-monitor-positions-loading"));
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
    showPanelGroundThrough(*table_);
}

} // namespace tavrin
