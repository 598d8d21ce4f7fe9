/*
 * Draws a list of records as a paged grid in which each column gets an equal share of the width.
 * The constructor runs rebuild(), which makes the header, blank row slots and, when needed, the
 * pager. showPage() then fills the slots from rows_, and a pager click goes through turnPage()
 * back to showPage() without making new widgets. fitGrid() follows each fill and each resize,
 * since both can change how the text wraps. The page number sits behind a shared pointer, so a
 * caller that passed one sees each turn.
 */
#include "app/quant/ziv/results/result_table.h"

#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/quant/ziv/results/controllers/result_table_pages.h"
#include "app/quant/ziv/results/result_panel_views.h"
#include "app/quant/ziv/results/result_text_cell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

// One row: a tap target with feedback that reports its id.
class ResultTableRow final : public QWidget {
public:
    ResultTableRow(QColor hover, QWidget *parent) : QWidget(parent), hover_(hover)
    {
        // Without WA_Hover a plain widget gets no HoverEnter or HoverLeave, and without the
        // auto-filled background the palette colour set by paintFill() would not be drawn.
        setAttribute(Qt::WA_Hover);
        setAutoFillBackground(true);
    }

    // A page turn hands the row another record: its fill and what a tap reports.
    void present(QColor fill, std::function<void()> onTap)
    {
        fill_ = fill;
        onTap_ = std::move(onTap);
        // After a page turn the pointer may already rest on this row and no new HoverEnter comes,
        // so the hover colour is chosen here; fill_ still holds the colour to return to on leave.
        paintFill(underMouse() ? hover_ : fill_);
        if (onTap_)
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::HoverEnter)
            paintFill(hover_);
        else if (event->type() == QEvent::HoverLeave)
            paintFill(fill_);
        return QWidget::event(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the widget that got the press, even when the pointer has left
        // it, so the rect test lets a user cancel a tap by sliding off the row.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_)
            onTap_();
        QWidget::mouseReleaseEvent(event);
    }

private:
    void paintFill(const QColor &colour)
    {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, colour);
        setPalette(palette);
    }

    QColor fill_;
    QColor hover_;
    std::function<void()> onTap_;
};

// Read-only tables show selectable labels with the copy menu; a selectable
// table shows plain painted text, so that a tap selects the row.
void setCellText(QWidget *cell, const QString &text)
{
    // Body cells are of two kinds, as made by buildGrid(): a QLabel or a ResultTextCell. The
    // static_cast rests on that, so a third kind needs its own branch here.
    if (auto *label = qobject_cast<QLabel *>(cell))
        label->setText(text);
    else
        static_cast<ResultTextCell *>(cell)->setText(text);
}

QToolButton *pagerButton(Icon glyph, const QString &tip, const QColor &colour, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(boxIcon(glyph, colour, 16));
    button->setToolTip(resultTr(tip));
    button->setAutoRaise(true);
    return button;
}

} // namespace

// A null page pointer gives the table a counter of its own that starts at 0.
ResultTable::ResultTable(ResultTableRows rows, std::optional<QString> selectedId,
                         std::function<void(const QString &)> onSelect, std::shared_ptr<qsizetype> page, QWidget *parent)
    : QWidget(parent), rows_(std::move(rows)), selectedId_(std::move(selectedId)), onSelect_(std::move(onSelect)),
      page_(page ? std::move(page) : std::make_shared<qsizetype>(0))
{
    setObjectName(QStringLiteral("result-table"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(4);
    rebuild();
}

int ResultTable::gridWidth() const
{
    return ResultTablePages::gridWidth(width(), rows_.columns.size());
}

void ResultTable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitGrid();
}

// Sizes the grid and the scroll area around it by hand, because the scroll area does not resize
// its widget. With no records both pointers are null and there is nothing to fit.
void ResultTable::fitGrid()
{
    if (!grid_ || !scroll_)
        return;
    // Wrapped cells make a row as tall as its longest cell at this width.
    const int width = gridWidth();
    grid_->setFixedWidth(width);
    grid_->layout()->activate();
    const int height = grid_->layout()->hasHeightForWidth() ? grid_->layout()->heightForWidth(width)
                                                           : grid_->sizeHint().height();
    grid_->setFixedHeight(height);
    // The vertical scroll bar is off, so the area must be as tall as the grid, plus the sideways
    // bar when the grid is wider than the view. A 300 px grid with a 14 px bar needs 314 px, or
    // the bar would cover the last row.
    const int bar = width > scroll_->viewport()->width() || width > this->width()
                        ? scroll_->horizontalScrollBar()->sizeHint().height()
                        : 0;
    scroll_->setFixedHeight(height + bar);
}

void ResultTable::rebuild()
{
    while (QLayoutItem *item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // These pointed into the views just deleted. Null also has a meaning later: fitGrid() stops
    // without a grid, and showPage() takes a null pageLabel_ to mean there is no pager.
    grid_ = nullptr;
    scroll_ = nullptr;
    rowViews_.clear();
    pageLabel_ = nullptr;
    back_ = nullptr;
    next_ = nullptr;
    // Views added to a table on screen show at once.
    const auto place = [this](QWidget *view) {
        column_->addWidget(view);
        view->show();
    };
    const ResultTablePages pages(rows_.size(), *page_);
    *page_ = pages.page();
    if (rows_.size() == 0) {
        place(resultNotice(QStringLiteral("暂无记录"), this));
        return;
    }
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("result-table-scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setWidgetResizable(false);
    // There are as many slots as the fullest page needs. If a page held 10 rows, 23 records would
    // get 10 slots, and the last page would fill 3 and hide 7.
    grid_ = buildGrid(std::min(pages.rowCount(), ResultTablePages::rowsPerPage));
    // setWidget() takes ownership of the grid, which is why buildGrid() creates it without a
    // parent.
    scroll_->setWidget(grid_);
    place(scroll_);
    if (pages.hasPager()) {
        const ResultPanelColors colours = ResultPanelColors::of(this);
        auto *pager = new QWidget(this);
        pager->setObjectName(QStringLiteral("result-table-pager"));
        auto *row = new QHBoxLayout(pager);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        back_ = pagerButton(Icon::chevronLeft, QStringLiteral("上一页"), colours.text, pager);
        back_->setObjectName(QStringLiteral("result-table-previous"));
        pageLabel_ = resultMuted(QString(), pager, false);
        pageLabel_->setObjectName(QStringLiteral("result-table-page"));
        pageLabel_->setWordWrap(false);
        next_ = pagerButton(Icon::dataChevronRight, QStringLiteral("下一页"), colours.text, pager);
        next_->setObjectName(QStringLiteral("result-table-next"));
        row->addWidget(back_);
        row->addWidget(pageLabel_);
        row->addWidget(next_);
        place(pager);
        connect(back_, &QToolButton::clicked, this, [this] { turnPage(-1); });
        connect(next_, &QToolButton::clicked, this, [this] { turnPage(1); });
    }
    showPage();
}

void ResultTable::turnPage(qsizetype step)
{
    *page_ += step;
    showPage();
}

// A page turn keeps every view and hands the page's records to the row
// slots, so that turning costs new texts and one layout, not a new grid.
void ResultTable::showPage()
{
    const ResultPanelColors colours = ResultPanelColors::of(this);
    const ResultTablePages pages(rows_.size(), *page_);
    *page_ = pages.page();
    for (std::size_t slot = 0; slot < rowViews_.size(); ++slot) {
        const qsizetype index = pages.first() + qsizetype(slot);
        const RowView &view = rowViews_[slot];
        // Slots past the end of a short last page are hidden. Clearing the object name keeps a
        // lookup by name from finding the row of a record from an earlier page.
        if (index >= pages.end()) {
            view.row->hide();
            view.row->setObjectName(QString());
            continue;
        }
        const ResultRowTint tint = ResultTablePages::tint(rows_.rowIds, selectedId_, index);
        const QColor fill = tint == ResultRowTint::selected ? colours.selection
                            : tint == ResultRowTint::stripe ? colours.stripe
                                                            : QColor(Qt::transparent);
        std::function<void()> tap;
        // A row reacts to taps when there is a callback and the record has an id; otherwise
        // present() gets an empty function and shows the normal cursor. The lambda holds its own
        // copies of both.
        if (onSelect_ && index < rows_.rowIds.size())
            tap = [select = onSelect_, id = rows_.rowIds.at(index)] { select(id); };
        static_cast<ResultTableRow *>(view.row)->present(fill, std::move(tap));
        view.row->setObjectName(ResultTablePages::rowKey(rows_.rowIds, index));
        view.row->setProperty("tint", int(tint));
        const QStringList texts = rows_.cells(index);
        // A record with fewer texts than columns gets blanks in the rest, so that nothing of the
        // previous page stays visible; texts beyond the last column are dropped.
        for (qsizetype cell = 0; cell < view.cells.size(); ++cell)
            setCellText(view.cells.at(cell), cell < texts.size() ? resultTr(texts.at(cell)) : QString());
        view.row->show();
    }
    if (pageLabel_) {
        pageLabel_->setText(pages.pagerLabel(resultTr(QStringLiteral("条"))));
        back_->setEnabled(pages.canGoBack());
        next_->setEnabled(pages.canGoForward());
    }
    fitGrid();
}

QWidget *ResultTable::buildGrid(qsizetype slotCount)
{
    const ResultPanelColors colours = ResultPanelColors::of(this);
    auto *grid = new QWidget();
    grid->setObjectName(QStringLiteral("result-table-grid"));
    auto *column = new QVBoxLayout(grid);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    constexpr int inset = 6;
    constexpr int gap = 6;
    // No column is narrower than its least share of the narrowest grid. A
    // cell says so, so that the layouts' minimum-size passes ask it for that
    // width rather than none: a text laid out once fits it and is not laid
    // out (and shaped) again at a width no cell ever has.
    const qsizetype columns = std::max<qsizetype>(1, rows_.columns.size());
    // With a least width of 116 px and 4 columns: 464 less 12 for the insets and 18 for three gaps
    // leaves 434, and a quarter of that is cut to 108 px.
    const int narrowest = int((ResultTablePages::minimumColumnWidth * columns - 2 * inset - gap * (columns - 1)) / columns);
    const auto addCells = [&](QWidget *row, const QStringList &texts, bool header) {
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(inset, 5, inset, 5);
        line->setSpacing(gap);
        QList<QWidget *> cells;
        for (const QString &text : texts) {
            QWidget *cell = nullptr;
            if (header) {
                cell = resultMuted(text, row);
            } else if (onSelect_) {
                cell = new ResultTextCell(11, colours.text, row);
                cell->setMinimumWidth(narrowest);
            } else {
                QLabel *label = resultValue(text, 11, colours.text, row, true);
                label->setContextMenuPolicy(Qt::DefaultContextMenu);
                cell = label;
            }
            if (auto *label = qobject_cast<QLabel *>(cell))
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // Ignored drops the text's own width from the sharing, so equal stretch gives equal
            // columns; with Preferred a long text could widen its column in one row and put it out
            // of line with the others.
            cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            line->addWidget(cell, 1, Qt::AlignTop);
            cells.append(cell);
        }
        return cells;
    };
    auto *header = new QWidget(grid);
    header->setObjectName(QStringLiteral("result-table-header"));
    header->setAutoFillBackground(true);
    QPalette headerPalette = header->palette();
    headerPalette.setColor(QPalette::Window, colours.header);
    header->setPalette(headerPalette);
    addCells(header, rows_.columns, true);
    column->addWidget(header);
    const QStringList blank(rows_.columns.size(), QString());
    for (qsizetype slot = 0; slot < slotCount; ++slot) {
        auto *row = new ResultTableRow(colours.selection, grid);
        // showPage() finds slots by position in rowViews_, so the order here must match the order
        // in the column.
        rowViews_.push_back({row, addCells(row, blank, false)});
        column->addWidget(row);
    }
    return grid;
}

} // namespace tavrin
