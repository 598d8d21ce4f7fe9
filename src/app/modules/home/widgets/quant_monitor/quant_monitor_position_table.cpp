/*
 * Paints a whole table of rows in one widget, with buttons as the only child widgets. setLines()
 * replaces every row and creates a roll for each figure column; after that setFigure() changes
 * single figures and setAction() adds a row's button. The geometry all comes from columns() and
 * cellRect(), which painting, partial updates and tooltips share, so they agree on where a cell
 * is. Rolls ask for small repaints, and paintEvent() draws only the cells that those touch.
 * Showing and hiding the widget tells the rolls whether they are watched.
 */
#include "app/modules/home/widgets/quant_monitor/quant_monitor_position_table.h"

#include "app/modules/home/widgets/quant_monitor/quant_monitor_plain_tip.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_refresh_phases.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace tavrin {

namespace {

constexpr int kPositionTableMargin = 8;
constexpr int kPositionTableSpacing = 6;
// Between the last cell's text and its row's button.
constexpr int kPositionTableActionGap = 4;

// The columns' shares of the width: the first and the fifth are wider, and
// the positions' status column leaves room for the close button.
int positionTableShare(int column, bool ordersTab)
{
    if (column == 0 || column == 4)
        return 13;
    // The shares add up to 82 on the positions tab and 76 on the orders tab.
    if (column == 6 && !ordersTab)
        return 16;
    return 10;
}

} // namespace

QuantMonitorPositionTable::QuantMonitorPositionTable(bool ordersTab, Look look, QWidget *parent)
    : QWidget(parent), ordersTab_(ordersTab), look_(std::move(look)), figureLine_(quantWorkbenchFont(11))
{
    // The cells' text is measured, prepared and painted with this one font, so the three agree.
    textFont_ = font();
    textFont_.setPixelSize(look_.textPixels);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QuantMonitorPositionTable::~QuantMonitorPositionTable() = default;

void QuantMonitorPositionTable::setLines(QList<Line> lines, QList<int> figureColumns)
{
    // The buttons are children of the widget and would outlive their rows. Deferred deletion also
    // lets a button's own click handler lead here.
    for (Row &row : lines_) {
        if (row.action)
            row.action->deleteLater();
    }
    lines_.clear();
    lines_.reserve(lines.size());
    for (qsizetype index = 0; index < lines.size(); ++index) {
        Row row;
        row.shown = std::move(lines[index]);
        // Sized like the cells, so that a tip can be read or set at any cell's index.
        row.shown.tips.resize(row.shown.cells.size());
        row.cells.resize(std::size_t(row.shown.cells.size()));
        for (const int column : figureColumns) {
            // A row shorter than the figure columns simply gets no figure there.
            if (column >= row.shown.cells.size())
                continue;
            auto figure = std::make_unique<Figure>();
            // The column number keeps a row's figures apart: key "k" gives "k/4" and "k/5".
            figure->roll = std::make_unique<NumberRoll>(row.shown.cells[column], NumberRollOptions{.translate = false, .fadePhase = QuantMonitorRefreshPhase::positions},
                                                        row.shown.key + QLatin1Char('/') + QString::number(column));
            // The raw pointer stays valid when the row moves into the list, because the roll
            // itself lives on the heap.
            NumberRoll *roll = figure->roll.get();
            // A roll's frame mostly turns its last digits: only those are
            // painted again.
            roll->onTurn([this, index, column, roll](const QString &before, const QString &after) {
                // The captured index stays right because rows are only replaced all together, and
                // their rolls go with them.
                const QRect box = cellRect(index, column);
                update(roll->changedArea(box, figureLine_, QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading),
                                         before, after));
            });
            roll->onRepaint([this, index, column] { update(cellRect(index, column)); });
            // A new roll takes the present state; later changes reach it through the show and hide
            // events.
            roll->setWatched(isVisible());
            row.cells[std::size_t(column)].figure = std::move(figure);
        }
        lines_.push_back(std::move(row));
    }
    // An empty table keeps the height of one line: at 30 pixels a line, no rows give 30 and three
    // give 90.
    setFixedHeight(int(std::max<std::size_t>(lines_.size(), 1)) * look_.height);
    update();
}

// Takes over the button as a child and drops the row's earlier one. The line must exist and the
// button must not be null, as neither is checked.
void QuantMonitorPositionTable::setAction(qsizetype line, QAbstractButton *button)
{
    Row &row = lines_[std::size_t(line)];
    if (row.action)
        row.action->deleteLater();
    row.action = button;
    button->setParent(this);
    // The cell's text is cut for the room the button leaves.
    if (!row.cells.empty())
        row.cells.back().width = -1;
    // cellRect() reads the button's width, so its geometry must be set before the cell is next
    // painted.
    placeActions();
    button->show();
}

// Updates one figure in place without forming the row again. A column without a figure is left
// alone, but the line itself must exist.
void QuantMonitorPositionTable::setFigure(qsizetype line, int column, const QString &text, const QColor &ink,
                                          const QString &tip, bool rolls)
{
    Row &row = lines_[std::size_t(line)];
    if (column < 0 || std::size_t(column) >= row.cells.size() || !row.cells[std::size_t(column)].figure)
        return;
    Figure *figure = row.cells[std::size_t(column)].figure.get();
    row.shown.cells[column] = text;
    row.shown.tips[column] = tip;
    // The animation is switched before the value is set, so the new text already follows the new
    // setting.
    if (figure->rolls != rolls) {
        figure->rolls = rolls;
        figure->roll->setAnimate(rolls);
    }
    // The roll's own identity is passed back, which marks the text as a change of the same figure.
    figure->roll->setValue(text, figure->roll->identity());
    // A changed colour touches every digit, also the ones that the roll would not repaint, so the
    // whole cell is updated.
    if (figure->ink != ink) {
        figure->ink = ink;
        update(cellRect(line, column));
    }
}

qsizetype QuantMonitorPositionTable::lineOf(const QString &key) const
{
    // Searches from the top: the first row with the key wins, and -1 means none.
    for (qsizetype index = 0; index < lineCount(); ++index) {
        if (lines_[std::size_t(index)].shown.key == key)
            return index;
    }
    return -1;
}

const QuantMonitorPositionTable::Figure *QuantMonitorPositionTable::figureAt(qsizetype line, int column) const
{
    if (line < 0 || line >= lineCount())
        return nullptr;
    const std::vector<Cell> &cells = lines_[std::size_t(line)].cells;
    // Null for a plain text cell as well as for a column out of range.
    return column >= 0 && std::size_t(column) < cells.size() ? cells[std::size_t(column)].figure.get() : nullptr;
}

const NumberRoll *QuantMonitorPositionTable::figure(qsizetype line, int column) const
{
    const Figure *figure = figureAt(line, column);
    return figure ? figure->roll.get() : nullptr;
}

QColor QuantMonitorPositionTable::figureInk(qsizetype line, int column) const
{
    const Figure *figure = figureAt(line, column);
    return figure ? figure->ink : QColor();
}

QList<std::pair<int, int>> QuantMonitorPositionTable::columns() const
{
    // Kept for the width they were placed at.
    if (columns_ && columnsWidth_ == width())
        return *columns_;
    // Both tabs have seven columns, whatever number of cells a row holds.
    constexpr int count = 7;
    int shares = 0;
    for (int column = 0; column < count; ++column)
        shares += positionTableShare(column, ordersTab_);
    // Margins and gaps take 52 pixels: a width of 660 leaves 608. A widget narrower than that gets
    // columns of width 0, not negative ones.
    const int room = std::max(0, width() - 2 * kPositionTableMargin - (count - 1) * kPositionTableSpacing);
    QList<std::pair<int, int>> placed;
    int left = kPositionTableMargin;
    int given = 0;
    int sharesBefore = 0;
    for (int column = 0; column < count; ++column) {
        sharesBefore += positionTableShare(column, ordersTab_);
        // Rounded on the running sum, so that the columns fill the room.
        const int until = room * sharesBefore / shares;
        // For the positions tab at width 660, the sums end at 608 * 13 / 82 = 96 and 608 * 23 / 82
        // = 170, so the first column is 96 wide and the second 74. The last sum is the full 608,
        // so no pixel is lost to rounding.
        placed.append({left, until - given});
        left += until - given + kPositionTableSpacing;
        given = until;
    }
    columns_ = placed;
    columnsWidth_ = width();
    return placed;
}

QRect QuantMonitorPositionTable::lineRect(qsizetype line) const
{
    return QRect(0, int(line) * look_.height, width(), look_.height);
}

QRect QuantMonitorPositionTable::cellRect(qsizetype line, int column) const
{
    const QList<std::pair<int, int>> placed = columns();
    if (column < 0 || column >= placed.size())
        return {};
    const auto [left, wide] = placed[column];
    // One pixel short of the line's height, which leaves the bottom row to the divider.
    QRect box(left, int(line) * look_.height, wide, look_.height - 1);
    // The last cell gives up the button's width and the gap: of 119 pixels, a button of 50 leaves
    // 65 for text.
    if (const QAbstractButton *action = lines_.at(std::size_t(line)).action; action && column == placed.size() - 1)
        box.setWidth(std::max(0, wide - action->width() - kPositionTableActionGap));
    // Columns are placed from left to right and mirrored here for right-to-left layouts.
    return QStyle::visualRect(layoutDirection(), rect(), box);
}

QRect QuantMonitorPositionTable::areaInView() const
{
    if (!isVisible())
        return {};
    // Clipped by each enclosing widget up to the window (the scroll area's
    // viewport first): the widget's whole visible region, with the siblings
    // over it cut out, cost more than the pushes it decides for.
    QRect area = rect();
    QPoint origin;
    for (const QWidget *widget = this; !widget->isWindow() && widget->parentWidget(); widget = widget->parentWidget()) {
        // The running origin is this widget's place in the parent reached so far; negating it
        // brings the parent's area into this widget's coordinates. Scrolled up by 100 in a
        // viewport 300 high, lines between y 100 and 399 remain.
        origin += widget->pos();
        area &= QRect(-origin, widget->parentWidget()->size());
    }
    return area;
}

bool QuantMonitorPositionTable::lineInView(qsizetype line, const QRect &areaInView) const
{
    // A hidden table has an empty area, which intersects no line.
    return areaInView.intersects(lineRect(line));
}

QSize QuantMonitorPositionTable::sizeHint() const
{
    return QSize(0, int(std::max<std::size_t>(lines_.size(), 1)) * look_.height);
}

QSize QuantMonitorPositionTable::minimumSizeHint() const { return sizeHint(); }

// Puts each row's button at the trailing end of the last column, at its hinted size. It must run
// again whenever the width or a button changes.
void QuantMonitorPositionTable::placeActions()
{
    const QList<std::pair<int, int>> placed = columns();
    const auto [left, wide] = placed.last();
    for (qsizetype line = 0; line < lineCount(); ++line) {
        QAbstractButton *action = lines_[std::size_t(line)].action;
        if (!action)
            continue;
        const QSize size = action->sizeHint();
        // Centred in the line's height. A button wider than the column starts at the column's edge
        // and is cut to its width.
        const QRect box(left + std::max(0, wide - size.width()), int(line) * look_.height + (look_.height - size.height()) / 2,
                        std::min(wide, size.width()), size.height());
        action->setGeometry(QStyle::visualRect(layoutDirection(), rect(), box));
    }
}

void QuantMonitorPositionTable::paintCell(QPainter &painter, Row &row, int column, const QRect &box, const QRectF &visible)
{
    Cell &cell = row.cells[std::size_t(column)];
    if (cell.figure) {
        // An ink that was never set is invalid and falls back to the table's text colour.
        const NumberRollLook look{.line = figureLine_,
                                  .alignment = QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading),
                                  .ink = cell.figure->ink.isValid() ? cell.figure->ink : look_.text,
                                  .pixelRatio = devicePixelRatioF()};
        cell.figure->roll->paint(painter, box, look, visible);
        return;
    }
    // Laid out once for its text and width: a frame's repaint copies it.
    if (cell.width != box.width()) {
        // setAction() sets this width to -1, which no box has, so the text is cut afresh after a
        // button arrives.
        cell.width = box.width();
        cell.prepared.setText(
            QFontMetrics(textFont_).elidedText(row.shown.cells[column], Qt::ElideRight, std::max(0, box.width())));
        // Plain text keeps a ticker with "<" from being read as markup.
        cell.prepared.setTextFormat(Qt::PlainText);
        // Prepared with the font that paintEvent() sets; another font would make the draw call lay
        // the text out again.
        cell.prepared.prepare(QTransform(), textFont_);
    }
    const QSizeF size = cell.prepared.size();
    // QRect's right() is the last pixel inside, so 1 is added to reach the edge.
    const qreal left = layoutDirection() == Qt::RightToLeft ? box.right() + 1 - size.width() : box.left();
    painter.drawStaticText(QPointF(left, box.top() + (box.height() - size.height()) / 2), cell.prepared);
}

void QuantMonitorPositionTable::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Figures rolling in rows far apart ask for a few small parts: the
    // cells between them, inside the parts' bounding box, are left as they
    // are.
    const QRegion &dirty = event->region();
    const QRect bounds = dirty.boundingRect();
    const qsizetype first = std::max(0, bounds.top() / look_.height);
    const qsizetype last = std::min<qsizetype>(lineCount() - 1, bounds.bottom() / look_.height);
    if (look_.ground) {
        // Filled part by part, since filling the bounding box would wipe cells that are not
        // painted again.
        for (const QRect &part : dirty)
            painter.fillRect(part, *look_.ground);
    }
    painter.setFont(textFont_);
    painter.setPen(look_.text);
    for (qsizetype line = first; line <= last; ++line) {
        const QRect whole = lineRect(line);
        if (!dirty.intersects(whole))
            continue;
        painter.fillRect(QRect(whole.left(), whole.bottom(), whole.width(), 1), look_.divider);
        Row &row = lines_[std::size_t(line)];
        for (int column = 0; column < int(row.cells.size()); ++column) {
            const QRect box = cellRect(line, column);
            if (!dirty.intersects(box))
                continue;
            ++cellsPainted_;
            // The roll gets the part of its cell that needs paint, so it can skip the rest.
            paintCell(painter, row, column, box, QRectF((dirty & box).boundingRect()));
        }
    }
}

bool QuantMonitorPositionTable::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const qsizetype line = help->pos().y() / look_.height;
    if (line >= 0 && line < lineCount()) {
        const Row &row = lines_[std::size_t(line)];
        for (int column = 0; column < row.shown.cells.size(); ++column) {
            const QRect box = cellRect(line, column);
            // The box leaves out the gaps, the divider and the button's room, so none of these
            // shows a cell's tip.
            if (box.contains(help->pos()) && !row.shown.tips[column].isEmpty()) {
                QToolTip::showText(help->globalPos(), quantMonitorPlainTip(row.shown.tips[column]), this, box);
                return true;
            }
        }
    }
    QToolTip::hideText();
    // Ignoring the event lets a parent widget offer its own tip where no cell has one.
    event->ignore();
    return true;
}

void QuantMonitorPositionTable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The columns depend on the width, so the buttons must move with them.
    placeActions();
}

void QuantMonitorPositionTable::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchFigures();
}

void QuantMonitorPositionTable::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    watchFigures();
}

void QuantMonitorPositionTable::watchFigures()
{
    // Qt updates the visible flag before it sends either event, so this reads the new state in
    // both.
    const bool watched = isVisible();
    for (Row &row : lines_) {
        for (Cell &cell : row.cells) {
            if (cell.figure)
                cell.figure->roll->setWatched(watched);
        }
    }
}

} // namespace tavrin
