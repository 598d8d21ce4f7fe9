#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_row.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chart/full_desktop_instrument_icon.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/table_text.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/editable_stop_value.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_spinner_look.h"
#include "app/widgets/quote_row/quote_row_base.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHash>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace tavrin {

namespace {

std::optional<QColor> colorOf(PositionTone tone, const QWidget *context)
{
    switch (tone) {
    case PositionTone::gain: return TradeDeskPalette::gain(context);
    case PositionTone::loss: return TradeDeskPalette::loss(context);
    case PositionTone::text: break;
    }
    return std::nullopt;
}

constexpr int logoSize = 17;
constexpr int logoGap = 5;

// A host that centres a control at the end of its column.
QWidget *endAligned(QWidget *control)
{
    auto *host = new QWidget;
    auto *row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(control, 0, Qt::AlignVCenter);
    return host;
}

} // namespace

PositionOrderRow::PositionOrderRow(const QList<PositionTableColumn> &columns, PositionRowActions actions, QWidget *parent)
    : QWidget(parent), actions_(std::move(actions))
{
    declareOpaqueness();
    setFixedHeight(height);
    auto *row = new QHBoxLayout(this);
    setUpCellRow(row);
    const bool positions = columns.size() == 12;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        QWidget *cell = nullptr;
        if (positions && i == 8) {
            stopLoss_ = new EditableStopValue(QString(), actions_.onEditStopLoss);
            cell = stopLoss_;
        } else if (positions && i == 9) {
            takeProfit_ = new EditableStopValue(QString(), actions_.onEditTakeProfit);
            cell = takeProfit_;
        } else if (positions && i == 11) {
            close_ = new QPushButton;
            close_->setFixedHeight(26);
            close_->setFlat(true);
            close_->setCursor(Qt::PointingHandCursor);
            close_->setFont(chromeFont(10, QFont::DemiBold));
            if (actions_.onClose)
                connect(close_, &QPushButton::clicked, this, [this] { actions_.onClose(); });
            busy_ = new ProgressRing(positionSpinner(14, 1.8));
            auto *host = endAligned(close_);
            host->layout()->addWidget(busy_);
            cell = host;
        } else {
            auto *text = new TableText(TableText::Cell{QString(), std::nullopt, columns[i].alignEnd});
            texts_.append(text);
            cell = text;
            if (i == 0) {
                logo_ = new FullDesktopInstrumentIcon(QString(), logoSize);
                cell = new QWidget;
                auto *line = new QHBoxLayout(cell);
                line->setContentsMargins(0, 0, 0, 0);
                line->setSpacing(logoGap);
                line->addWidget(logo_, 0, Qt::AlignVCenter);
                text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                line->addWidget(text, 1);
            }
        }
        cell->setMinimumWidth(0);
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        cells_.append(cell);
        row->addWidget(cell, columns[i].weight);
    }
}

void PositionOrderRow::setUpCellRow(QHBoxLayout *row)
{
    row->setContentsMargins(cellMargin, 0, cellMargin, 0);
    row->setSpacing(cellSpacing);
}

void PositionOrderRow::pinLastCell(const QList<QWidget *> &cells, int visibleRight)
{
    if (cells.size() < 2)
        return;
    QWidget *last = cells.last();
    // Where the row's layout puts it: right after the cell before it.
    const int placed = cells[cells.size() - 2]->geometry().right() + 1 + cellSpacing;
    // Pinned, it keeps the row's end margin from the visible edge, as the
    // unscrolled row does, and hides what scrolls beneath it: its text never
    // touches the panel's border.
    const int x = visibleRight < 0 ? placed : std::min(placed, visibleRight - cellMargin - last->width());
    last->move(std::max(0, x), last->y());
    // Only a cell moved over others hides them; in its place the row's
    // own line runs under it.
    const bool covers = x < placed;
    if (last->autoFillBackground() != covers)
        last->setAutoFillBackground(covers);
    const int end = last->geometry().right() + 1;
    coverPinnedMargin(last, covers ? QRect(end, last->y(), visibleRight - end, last->height()) : QRect());
    last->raise();
}

void PositionOrderRow::coverPinnedMargin(QWidget *pinned, const QRect &margin)
{
    // The end margin beside a pinned cell hides what scrolls beneath it
    // too, in the cell's own ground.
    static const QString kName = QStringLiteral("position-pinned-margin");
    QWidget *cover = pinned->parentWidget()->findChild<QWidget *>(kName, Qt::FindDirectChildrenOnly);
    if (margin.isEmpty()) {
        if (cover)
            cover->hide();
        return;
    }
    if (!cover) {
        cover = new QWidget(pinned->parentWidget());
        cover->setObjectName(kName);
        cover->setAutoFillBackground(true);
        cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (cover->palette() != pinned->palette())
        cover->setPalette(pinned->palette());
    if (cover->geometry() != margin)
        cover->setGeometry(margin);
    cover->show();
    cover->raise();
}

void PositionOrderRow::pinEnd(int visibleRight)
{
    visibleRight_ = visibleRight;
    if (close_)
        pinLastCell(cells_, visibleRight_);
}

void PositionOrderRow::declareOpaqueness()
{
    // The row lies on its panel's surface and paints that surface's colour
    // itself: said to the paint system, a rolling number in the row (a
    // live price, a floating profit) repaints the row alone, not the table,
    // its scroll area and the panel beneath.
    setAttribute(Qt::WA_OpaquePaintEvent, TradeDeskPalette::panel(this).alpha() == 255);
}

bool PositionOrderRow::event(QEvent *event)
{
    if (event->type() == QEvent::StyleChange) {
        declareOpaqueness();
        // The tones and the close button's look are the theme's: the next
        // inputs hand every cell its value again.
        lookStale_ = true;
    }
    // The layout has just placed the cells again; the pin goes on top.
    const bool handled = QWidget::event(event);
    if (close_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        pinLastCell(cells_, visibleRight_);
    return handled;
}

void PositionOrderRow::setColumnWidths(const QList<int> &minimums)
{
    for (qsizetype i = 0; i < cells_.size(); ++i)
        cells_[i]->setMinimumWidth(i < minimums.size() ? minimums[i] : 0);
}

int PositionOrderRow::naturalWidth(qsizetype column) const
{
    const QWidget *cell = cells_.at(column);
    if (close_ && cell->isAncestorOf(close_))
        return std::max(close_->sizeHint().width(), busy_->width());
    if (logo_ && cell->isAncestorOf(logo_))
        return logoSize + logoGap + texts_.constFirst()->sizeHint().width();
    return cell->sizeHint().width();
}

void PositionOrderRow::setInputs(const PositionRowInputs &inputs)
{
    // The row's own paint shows only the selection; its cells repaint
    // themselves, so a live price repaints its cell alone, on its frame.
    const bool ownLook = inputs.selected != inputs_.selected;
    const bool restyle = lookStale_ || ownLook || inputs.busy != inputs_.busy;
    inputs_ = inputs;
    const QList<PositionCell> cells = positionRowCells(inputs);
    const QVariant identity = textOr(inputs.order.orderId);
    // A push moves a price and a profit of the row: only the cells whose
    // text or tone changed are handed their value (each hand-over costs
    // the number its checks, its measure and its accessible name), and
    // measuring costs more than a live price's repaint: only those are
    // measured again.
    const bool everyCell = lookStale_ || identity != shownIdentity_ || cells.size() != shownCells_.size();
    if (lookStale_ || ownLook) {
        // The texts paint the row's ground under them, as the row paints
        // it: a rolling price or profit then repaints its number alone.
        const QList<ChromeColor> ground =
            inputs.selected ? QList<ChromeColor>{&TradeDeskPalette::panel, &TradeDeskPalette::selectedTab}
                            : QList<ChromeColor>{&TradeDeskPalette::panel};
        for (TableText *text : std::as_const(texts_))
            text->setGround(ground);
    }
    if (logo_ && everyCell)
        logo_->setIcon(inputs.order.tickerLogo.value_or(QString()));
    QList<qsizetype> changed;
    qsizetype next = 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const bool stop = inputs.position && (i == 8 || i == 9);
        TableText *text = !stop && next < texts_.size() ? texts_[next++] : nullptr;
        if (!everyCell && cells[i] == shownCells_[i])
            continue;
        changed.append(i);
        if (stop)
            (i == 8 ? stopLoss_ : takeProfit_)->setValue(cells[i].text);
        else if (text)
            text->setCell({cells[i].text, colorOf(cells[i].tone, this), i >= 3, cells[i].animate, identity});
    }
    shownCells_ = cells;
    shownIdentity_ = identity;
    if (close_ && restyle) {
        QPalette palette = cells_.last()->palette();
        palette.setColor(QPalette::Window,
                         inputs_.selected ? TradeDeskPalette::selectedTab(this) : TradeDeskPalette::panel(this));
        cells_.last()->setPalette(palette);
        close_->setText(fullDesktopText(QStringLiteral("平仓")));
        const QString sheet = TradeDeskPalette::colorRule(TradeDeskPalette::loss(this)) +
                              QStringLiteral("background: transparent; border: none; padding: 0 6px;"
                                             "font-size: 10px; font-weight: 600;");
        // A style sheet set again re-polishes the button.
        if (close_->styleSheet() != sheet)
            close_->setStyleSheet(sheet);
        close_->setEnabled(bool(actions_.onClose));
        close_->setVisible(!inputs.busy);
        busy_->setVisible(inputs.busy);
        if (!everyCell)
            changed.append(cells_.size() - 1);
    }
    lookStale_ = false;
    if (everyCell || naturalWidths_.size() != cells_.size()) {
        naturalWidths_.clear();
        for (qsizetype column = 0; column < cells_.size(); ++column)
            naturalWidths_.append(naturalWidth(column));
    } else {
        for (const qsizetype column : std::as_const(changed))
            naturalWidths_[column] = naturalWidth(column);
    }
    if (ownLook)
        update();
}

QStringList PositionOrderRow::menuEntries() const
{
    QStringList entries;
    if (inputs_.openOrder) {
        entries << QStringLiteral("toggle-details");
        if (actions_.onEditStopLoss || actions_.onEditTakeProfit)
            entries << QString();
    }
    if (actions_.onEditStopLoss)
        entries << QStringLiteral("edit-stop-loss");
    if (actions_.onEditTakeProfit)
        entries << QStringLiteral("edit-take-profit");
    if (actions_.onClose)
        entries << QString() << QStringLiteral("close-position");
    if (actions_.onCancel)
        entries << QString() << QStringLiteral("cancel-order");
    return entries;
}

void PositionOrderRow::choose(const QString &value)
{
    runRowMenuAction(value, {{u"toggle-details", &actions_.onToggleDetails},
                             {u"edit-stop-loss", &actions_.onEditStopLoss},
                             {u"edit-take-profit", &actions_.onEditTakeProfit},
                             {u"close-position", &actions_.onClose},
                             {u"cancel-order", &actions_.onCancel}});
}

void PositionOrderRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (testAttribute(Qt::WA_OpaquePaintEvent))
        painter.fillRect(rect(), TradeDeskPalette::panel(this));
    if (inputs_.selected)
        painter.fillRect(rect(), TradeDeskPalette::selectedTab(this));
    painter.setPen(TradeDeskPalette::line(this));
    painter.drawLine(0, height - 1, width(), height - 1);
}

void PositionOrderRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && actions_.onToggleDetails)
        actions_.onToggleDetails();
    QWidget::mousePressEvent(event);
}

void PositionOrderRow::contextMenuEvent(QContextMenuEvent *event)
{
    const QStringList entries = menuEntries();
    if (entries.isEmpty())
        return;
    const QHash<QString, QString> labels{
        {QStringLiteral("toggle-details"), inputs_.selected ? QStringLiteral("收起详情") : QStringLiteral("展开详情")},
        {QStringLiteral("edit-stop-loss"), QStringLiteral("设置止损")},
        {QStringLiteral("edit-take-profit"), QStringLiteral("设置止盈")},
        {QStringLiteral("close-position"), QStringLiteral("平仓")},
        {QStringLiteral("cancel-order"), QStringLiteral("撤销委托")},
    };
    // Shown without a nested event loop; it deletes itself once closed.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(chromeFont(12));
    menu->setStyleSheet(QStringLiteral("QMenu { background: %1; border: 1px solid %2; %3 }"
                                      "QMenu::item { min-height: 36px; padding: 0 16px; }"
                                      "QMenu::item:selected { background: %4; }"
                                      "QMenu::separator { height: 1px; background: %2; }")
                           .arg(TradeDeskPalette::panel(this).name(), TradeDeskPalette::line(this).name(),
                                TradeDeskPalette::colorRule(TradeDeskPalette::text(this)),
                                TradeDeskPalette::selectedTab(this).name()));
    for (const QString &value : entries) {
        if (value.isEmpty()) {
            // A divider leads the menu only after the details entry.
            if (!menu->actions().isEmpty())
                menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(fullDesktopText(labels.value(value)));
        action->setData(value);
    }
    connect(menu, &QMenu::triggered, this, [this](QAction *chosen) { choose(chosen->data().toString()); });
    menu->popup(event->globalPos());
}

} // namespace tavrin
