/*
 * Lays out, paints and hit-tests the dataset list and its separate header strip. One set of column
 * widths, shrunk to the viewport by the table, yields every cell, button and check box position,
 * so what is drawn and what reacts to a click come from the same rectangles. The row delegate
 * paints straight from the model's row object and asks the shared panel state whether the row is
 * ticked. Clicks change nothing here: table and header only emit signals, and the new tick shows
 * once the state or setTicked has been updated and a repaint follows.
 */
#include "app/quant/presentation/quant_dataset_table.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/controllers/quant_dataset_panel_state.h"
#include "app/quant/presentation/controllers/quant_dataset_texts.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <iterator>

namespace tavrin {

namespace {

constexpr int kPadding = 10;
constexpr int kButtonHeight = 25;

// Only inUse gets amber; every other status falls through to the positive colour, so a new status
// needs its own case here if it should look different.
QColor statusColor(QuantMarketDataset::Status status, const QuantWorkbenchPalette &palette)
{
    return status == QuantMarketDataset::Status::inUse ? palette.amber : palette.positive;
}

// An outlined row button: icon and label, faded when disabled.
void paintRowButton(QPainter &painter, const QRect &box, Icon glyph, const QString &label, bool enabled,
                    const QuantWorkbenchPalette &palette, const QWidget *context)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.line, 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the 1 px outline on pixel centres; without it antialiasing would
    // smear the line over two pixels.
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    QColor tone = enabled ? palette.text : palette.muted;
    if (!enabled)
        tone.setAlphaF(0.55);
    painter.setFont(quantContextFont(context, 9));
    // Callers pass the untranslated label. It is translated before measuring, so that icon and
    // text stay centred together in every language.
    const QString text = fullDesktopText(label);
    const int textWidth = painter.fontMetrics().horizontalAdvance(text);
    // The content is a 12 px icon, a 4 px gap and the text. In a 62 px box with 18 px of text that
    // is 34 px, so it starts (62 - 34) / 2 = 14 px from the left edge.
    const int left = box.x() + (box.width() - (12 + 4 + textWidth)) / 2;
    boxIcon(glyph, tone, 12).paint(&painter, QRect(left, box.center().y() - 6, 12, 12));
    painter.setPen(tone);
    painter.drawText(QRect(left + 16, box.y(), textWidth + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    painter.restore();
}

} // namespace

// Unshrunk widths, 1202 px in total. The order is a contract: titles() must match it entry for
// entry, and the code below addresses columns by literal index, for example 8 for the buttons and
// 5 and 6 for the right-aligned ones.
const QList<int> &QuantDatasetColumns::setWidths()
{
    static const QList<int> widths{42, 170, 175, 90, 215, 105, 115, 130, 160};
    return widths;
}

const QStringList &QuantDatasetColumns::titles()
{
    static const QStringList titles{QString(),           QStringLiteral("数据集"), QStringLiteral("来源"),
                                    QStringLiteral("周期"), QStringLiteral("时间范围"), QStringLiteral("K线数"),
                                    QStringLiteral("占用空间"), QStringLiteral("状态"), QStringLiteral("操作")};
    return titles;
}

// Returns the set widths when they fit or when the room is not positive, as before a first layout.
// Otherwise three columns give up at most 135 px together, so the total never drops below 1067 px;
// in a narrower viewport the row stays wider than the view and has to be scrolled.
QuantDatasetColumns QuantDatasetColumns::fitted(int room)
{
    QList<int> widths = setWidths();
    int missing = QuantDatasetColumns(widths).totalWidth() - room;
    if (room <= 0 || missing <= 0)
        return QuantDatasetColumns(std::move(widths));
    // The instrument, the source and the range give up their spare width,
    // each in proportion to what it has above its floor.
    struct Give {
        int column;
        int floor;
    };
    // Pairs of column index and floor. The spare widths are 170 - 130 = 40, 175 - 110 = 65 and 215
    // - 185 = 30.
    const Give gives[] = {{1, 130}, {2, 110}, {4, 185}};
    int spare = 0;
    for (const Give &give : gives)
        spare += widths.at(give.column) - give.floor;
    const int taken = std::min(missing, spare);
    int left = taken;
    for (const Give &give : gives) {
        // The last column takes whatever remains, because integer division rounds the other shares
        // down and the sum must still equal taken. With a room of 1102, taken is 100: the shares
        // are 100 * 40 / 135 = 29, 100 * 65 / 135 = 48 and the remaining 23.
        const int share = give.column == gives[std::size(gives) - 1].column
                              ? left
                              : taken * (widths.at(give.column) - give.floor) / spare;
        widths[give.column] -= share;
        left -= share;
    }
    return QuantDatasetColumns(std::move(widths));
}

int QuantDatasetColumns::totalWidth() const
{
    return left(int(widths_.size()));
}

// Sums the widths before the given column, so left(0) is 0 and left(2) is 212 with the set widths.
// An index past the end stops at the last column, which is how totalWidth() gets the full width.
int QuantDatasetColumns::left(int column) const
{
    int x = 0;
    for (int i = 0; i < column && i < widths_.size(); ++i)
        x += widths_.at(i);
    return x;
}

void paintDatasetCheck(QPainter &painter, const QRect &box, bool ticked, const QWidget *context)
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(context);
    if (ticked)
        paintBoxIcon(painter, QRectF(box), Icon::datasetCheckTicked, palette.accent, Qt::white);
    else
        paintBoxIcon(painter, QRectF(box), Icon::datasetCheck, palette.muted);
}

QuantDatasetRowDelegate::QuantDatasetRowDelegate(QuantDatasetPanelState &state, const QuantDatasetColumns &columns,
                                                 QObject *parent)
    : QStyledItemDelegate(parent), state_(state), columns_(columns)
{
}

// Row-local coordinates, like the two button rectangles. 14 px of margin on both sides of a 14 px
// box fill the 42 px first column.
QRect QuantDatasetRowDelegate::checkBox()
{
    return {14, (QuantDatasetColumns::rowHeight - 14) / 2, 14, 14};
}

QRect QuantDatasetRowDelegate::viewButton(const QuantDatasetColumns &columns)
{
    const int x = columns.left(8) + kPadding;
    return {x, (QuantDatasetColumns::rowHeight - kButtonHeight) / 2, 62, kButtonHeight};
}

QRect QuantDatasetRowDelegate::deleteButton(const QuantDatasetColumns &columns)
{
    const QRect view = viewButton(columns);
    // QRect::right() is x + width - 1, so adding 7 leaves a gap of 6 px. With the set widths the
    // view button covers 1052 to 1113 and this one starts at 1120.
    return {view.right() + 7, view.y(), 62, kButtonHeight};
}

// Independent of the index, which is what allows the table to turn on uniform item sizes. The full
// column width, not the viewport's, gives the list its horizontal scroll range.
QSize QuantDatasetRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {columns_.totalWidth(), QuantDatasetColumns::rowHeight};
}

void QuantDatasetRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // The cast is unchecked: the delegate must sit on a QuantDatasetListModel directly, since a
    // proxy model in between would make it invalid.
    const auto *model = static_cast<const QuantDatasetListModel *>(index.model());
    const QuantMarketDataset &row = model->rowAt(index.row());
    const QWidget *context = option.widget;
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(context);
    painter->save();
    // From here on the origin is the row's top left corner, so the static rectangles used for hit
    // testing can be painted unchanged.
    painter->translate(option.rect.topLeft());
    const QRect local(0, 0, columns_.totalWidth(), QuantDatasetColumns::rowHeight);
    const bool ticked = state_.isTicked(row.datasetId);
    if (ticked) {
        QColor tint = palette.accent;
        tint.setAlphaF(0.08);
        painter->fillRect(local, tint);
    }
    painter->setPen(palette.line);
    painter->drawLine(local.bottomLeft(), local.bottomRight());
    paintDatasetCheck(*painter, checkBox(), ticked, context);

    const auto cell = [&](int column) {
        return QRect(columns_.left(column) + kPadding, 0, columns_.widths().at(column) - 2 * kPadding, local.height());
    };
    // Sets font and pen on each call, so the cells do not depend on drawing order. Text too long
    // for its cell is elided on the right, after the indent has been taken off the width.
    const auto draw = [&](int column, const QString &text, const QColor &color, int flags = Qt::AlignLeft,
                          int weight = QFont::Normal, int indent = 0) {
        painter->setFont(quantContextFont(context, 11, weight));
        painter->setPen(color);
        QRect box = cell(column).adjusted(indent, 0, 0, 0);
        painter->drawText(box, int(flags) | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
    };
    draw(1, row.instrumentId, palette.text, Qt::AlignLeft, QFont::Medium);
    const bool csv = row.isCsvSource();
    boxIcon(csv ? Icon::file : Icon::sensor, csv ? palette.muted : palette.accent, 14)
        .paint(painter, QRect(cell(2).x(), (local.height() - 14) / 2, 14, 14));
    // The indent of 20 clears the 14 px icon painted at the cell's left edge and leaves 6 px
    // between them.
    draw(2, row.source, palette.text, Qt::AlignLeft, QFont::Normal, 20);
    draw(3, row.timeframe, palette.text);
    draw(4, row.firstDate + fullDesktopText(QStringLiteral(" 至 ")) + row.lastDate, palette.text);
    draw(5, QuantDatasetTexts::formatBarCount(row.barCount), palette.text, Qt::AlignRight);
    draw(6, QStringLiteral("—"), palette.muted, Qt::AlignRight);
    const QColor status = statusColor(row.status, palette);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(status);
    // The dot is 6 px across and starts at the cell's left edge; the status text is indented by 12
    // to clear it.
    painter->drawEllipse(QPointF(cell(7).x() + 3, local.height() / 2.0), 3, 3);
    draw(7, fullDesktopText(row.statusText()), status, Qt::AlignLeft, QFont::Normal, 12);
    paintRowButton(*painter, viewButton(columns_), Icon::eye, QStringLiteral("查看"), true, palette, context);
    // Painted as disabled while the dataset is in use. mouseReleaseEvent tests the same status, so
    // the two conditions must change together.
    paintRowButton(*painter, deleteButton(columns_), Icon::remove, QStringLiteral("删除"),
                   row.status != QuantMarketDataset::Status::inUse, palette, context);
    painter->restore();
}

QuantDatasetTable::QuantDatasetTable(QuantDatasetPanelState &state, QWidget *parent)
    : QListView(parent), state_(state),
      model_(new QuantDatasetListModel([](const QuantMarketDataset &row) { return row.datasetId; },
                                       {{QString(), [](const QuantMarketDataset &row, int role) -> QVariant {
                                             return role == Qt::DisplayRole ? QVariant(row.instrumentId) : QVariant();
                                         }}},
                                       this))
{
    setObjectName(QStringLiteral("dataset-table"));
    setModel(model_);
    setItemDelegate(new QuantDatasetRowDelegate(state_, columns_, this));
    setUniformItemSizes(true);
    // Ticks live in the panel state, not in Qt's selection model, so the view's own selection is
    // switched off.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

// visualRect already includes the scroll position, so the result is in viewport coordinates, the
// same ones the mouse events carry.
QRect QuantDatasetTable::inRow(int row, QRect local) const
{
    const QRect item = visualRect(model_->index(row, 0));
    return local.translated(item.topLeft());
}

QRect QuantDatasetTable::checkRect(int row) const
{
    return inRow(row, QuantDatasetRowDelegate::checkBox());
}

QRect QuantDatasetTable::viewButtonRect(int row) const
{
    return inRow(row, QuantDatasetRowDelegate::viewButton(columns_));
}

QRect QuantDatasetTable::deleteButtonRect(int row) const
{
    return inRow(row, QuantDatasetRowDelegate::deleteButton(columns_));
}

void QuantDatasetTable::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (!index.isValid())
        return;
    // The buttons are only painted, not widgets, so the click is matched against their rectangles
    // here. The branches are exclusive, and a click elsewhere in the row emits nothing.
    const QuantMarketDataset &row = model_->rowAt(index.row());
    // The check box takes the whole first column.
    if (inRow(index.row(), QRect(0, 0, columns_.widths().first(), QuantDatasetColumns::rowHeight))
            .contains(at))
        emit tickToggled(row.datasetId, !state_.isTicked(row.datasetId));
    else if (viewButtonRect(index.row()).contains(at))
        emit viewRequested(row.datasetId);
    else if (deleteButtonRect(index.row()).contains(at) && row.status != QuantMarketDataset::Status::inUse)
        emit deleteRequested(row.datasetId);
}

void QuantDatasetTable::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    QuantDatasetColumns columns = QuantDatasetColumns::fitted(viewport()->width());
    // Widening from 1300 to 1400 px, for example, keeps the set widths, so no new layout or signal
    // is needed.
    if (columns.widths() == columns_.widths())
        return;
    // The new widths must be stored before the layout and the signal. The layout is needed because
    // the row width has changed, and the signal carries the list in the form the header's
    // setColumns takes.
    columns_ = std::move(columns);
    scheduleDelayedItemsLayout();
    viewport()->update();
    emit columnsChanged(columns_.widths());
}

QuantDatasetTableHeader::QuantDatasetTableHeader(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dataset-table-header"));
    setFixedHeight(QuantDatasetColumns::headerHeight);
}

// The header does not scroll by itself: the offset is subtracted from every x when painting and
// hit testing, so it must follow the table's horizontal scroll position to stay aligned.
void QuantDatasetTableHeader::setOffset(int x)
{
    offset_ = x;
    update();
}

void QuantDatasetTableHeader::setColumns(const QList<int> &widths)
{
    columns_ = QuantDatasetColumns(widths);
    update();
}

// Only shows the given value and emits nothing, so setting it from a tickToggled handler cannot
// loop.
void QuantDatasetTableHeader::setTicked(bool ticked)
{
    if (ticked_ != ticked) {
        ticked_ = ticked;
        update();
    }
}

QRect QuantDatasetTableHeader::checkRect() const
{
    return {14 - offset_, (height() - 14) / 2, 14, 14};
}

void QuantDatasetTableHeader::paintEvent(QPaintEvent *)
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    QPainter painter(this);
    painter.setPen(palette.line);
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
    paintDatasetCheck(painter, checkRect(), ticked_, this);
    painter.setFont(quantContextFont(this, 10, QFont::Medium));
    // Column 0 holds the check box, so the titles start at 1.
    for (int column = 1; column < QuantDatasetColumns::titles().size(); ++column) {
        const QString title = fullDesktopText(QuantDatasetColumns::titles().at(column));
        const int width = painter.fontMetrics().horizontalAdvance(title);
        const QRect box(columns_.left(column) + kPadding - offset_, 0, columns_.widths().at(column) - 2 * kPadding,
                        height());
        const bool right = column == 5 || column == 6;
        // Right-aligned titles leave 12 px for the 2 px gap and the 10 px sort icon. With the set
        // widths and no offset, column 5's box ends at 786, so a 30 px title starts at 744 and its
        // icon at 776.
        const int x = right ? box.right() - width - 12 : box.x();
        painter.setPen(palette.muted);
        painter.drawText(QRect(x, 0, width + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, title);
        boxIcon(Icon::sort, palette.muted, 10).paint(&painter, QRect(x + width + 2, (height() - 10) / 2, 10, 10));
    }
}

// The whole first column reacts, as in the rows. The signal carries the wanted value while ticked_
// stays as it is until setTicked is called.
void QuantDatasetTableHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton &&
        QRect(-offset_, 0, columns_.widths().first(), height()).contains(event->position().toPoint()))
        emit tickToggled(!ticked_);
}

} // namespace tavrin
