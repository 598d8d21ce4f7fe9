/*
 * Paints a ranked table of optimisation results by hand and turns a click on a row into a
 * selection callback. The rows are set when the panel is built; afterwards the scroll offset and
 * the pressed row are what change. Painting, hit testing and the scroll bar share one geometry, a
 * fixed header over rows of fixed height shifted by the bar's value, so a change to it has to
 * reach all three. An empty ranking gets no scroll bar, and the other methods take the null
 * pointer as the sign of that case.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_rank_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/elided_static_text.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QWheelEvent>

#include <algorithm>
#include <array>

namespace tavrin {
namespace {

constexpr int sideMargin = 8;
constexpr int rankWidth = 19;
constexpr int cellGap = 4;
// The weights add up to 9, the divisor in columns(); the two have to change together.
constexpr int weights[] = {4, 2, 2, 1};

// The x and width of each column after the rank, by weight.
std::array<std::pair<int, int>, 4> columns(int left, int right)
{
    std::array<std::pair<int, int>, 4> made{};
    // In a panel 256 wide the header passes 8 and 248, which leaves 221 free: the columns get 98,
    // 49, 49 and 24 and start at 27, 125, 174 and 223. The division rounds down, so the last
    // column ends at 247 and does not run past `right`.
    const int free = right - left - rankWidth;
    int x = left + rankWidth;
    for (std::size_t i = 0; i < made.size(); ++i) {
        const int width = free * weights[i] / 9;
        made[i] = {x, width};
        x += width;
    }
    return made;
}

// A font of the rows and the key it is known by among laid-out texts.
struct CellFont {
    QFont font;
    QString key;
};

CellFont cellFont(QuantTextStyle style, const QWidget *panel)
{
    QFont font = quantFont(style, panel);
    // The key is read before the font is moved away, and once for a whole paint instead of once
    // per cell.
    QString key = font.key();
    return {std::move(font), std::move(key)};
}

// The panel is built again on every change of the dashboard and paints
// the same texts each time: each text is laid out once for its font and
// width and kept (up to a bound, then all are let go and laid out anew).
const QStaticText &laidOutCell(const QString &text, const CellFont &font, int width)
{
    static QHash<QString, QStaticText> kept;
    constexpr qsizetype bound = 4096;
    // The separator keeps the text, the font and the width from running into each other. Colour is
    // left out because the pen is set at drawing time, so one layout serves cells of different
    // colours.
    const QString key = text + QChar(0x1f) + font.key + QChar(0x1f) + QString::number(width);
    if (const auto found = kept.constFind(key); found != kept.cend())
        return *found;
    if (kept.size() >= bound)
        kept.clear();
    QStaticText laidOut;
    layOutElided(laidOut, text, font.font, width);
    // The reference points into the hash and holds until the next call, which may clear the hash
    // or make it grow; drawCell paints with it before asking for another.
    return *kept.insert(key, laidOut);
}

// One line of text in the box, vertically centred, cut with an ellipsis.
void drawCell(QPainter &painter, const QRect &box, const QString &text, const CellFont &font, const QColor &color)
{
    // A column no wider than cellGap arrives here with a width of zero or less, and its text is
    // skipped.
    if (box.width() <= 0)
        return;
    const QStaticText &laidOut = laidOutCell(text, font, box.width());
    painter.setFont(font.font);
    painter.setPen(color);
    // Text 11 pixels high in a row of 27 starts 8 pixels below the row's top.
    painter.drawStaticText(QPointF(box.left(), box.top() + (box.height() - laidOut.size().height()) / 2), laidOut);
}

// What every row is painted with, read once a paint for the scheme in
// effect.
struct RowLook {
    CellFont muted;
    CellFont small;
    CellFont figure;
    QColor mutedColor;
    QColor text;
    QColor positive;
    QColor negative;
    QColor line;
    QColor selected;
};

RowLook rowLookOf(const QWidget *panel)
{
    QColor selected = FullDesktopPalette::blue(panel);
    // A faint tint, so that the ground under a selected row still shows through.
    selected.setAlphaF(0.12);
    return {.muted = cellFont(QuantTextStyle::muted, panel),
            .small = cellFont(QuantTextStyle::small, panel),
            .figure = cellFont(QuantTextStyle::figure, panel),
            .mutedColor = FullDesktopPalette::muted(panel),
            .text = FullDesktopPalette::text(panel),
            .positive = quantToneColor(QuantSampleTone::positive, panel),
            .negative = quantToneColor(QuantSampleTone::negative, panel),
            .line = FullDesktopPalette::line(panel),
            .selected = selected};
}

void paintHeader(QPainter &painter, int width, const QStringList &headings, const RowLook &look, const QColor &ground)
{
    painter.fillRect(QRect(0, 0, width, QuantRankPanel::headerHeight), ground);
    const int left = sideMargin;
    drawCell(painter, QRect(left, 0, rankWidth, QuantRankPanel::headerHeight), headings.at(0), look.muted, look.mutedColor);
    const auto at = columns(left, width - sideMargin);
    for (std::size_t i = 0; i < at.size(); ++i) {
        // Heading 0 belongs to the rank column, so the weighted columns start from heading 1.
        drawCell(painter, QRect(at[i].first, 0, at[i].second, QuantRankPanel::headerHeight), headings.at(qsizetype(i) + 1),
                 look.muted, look.mutedColor);
    }
}

void paintRow(QPainter &painter, const QuantRankRow &row, const QRect &box, const RowLook &look)
{
    // The tint goes first, as the separator and the texts have to lie on top of it.
    if (row.selected)
        painter.fillRect(box, look.selected);
    painter.setPen(look.line);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    const auto cell = [&](int x, int width, const QString &value, const CellFont &font, const QColor &color) {
        drawCell(painter, QRect(x, box.top(), width - cellGap, box.height()), value, font, color);
    };
    const int left = box.left() + sideMargin;
    cell(left, rankWidth, row.rank, look.muted, look.mutedColor);
    // QRect::right() is the last pixel inside the box, hence the 1 added to get the edge that the
    // header passes as a width.
    const auto at = columns(left, box.right() + 1 - sideMargin);
    cell(at[0].first, at[0].second, row.parameters, look.small, look.text);
    cell(at[1].first, at[1].second, row.totalReturn, look.figure, look.positive);
    cell(at[2].first, at[2].second, row.maxDrawdown, look.figure, look.negative);
    cell(at[3].first, at[3].second, row.sharpe, look.small, look.text);
}

} // namespace

// The results must not be null: they are dereferenced to rank the rows, and from the member, since
// the argument has been moved from by then.
QuantRankPanel::QuantRankPanel(std::shared_ptr<const OptimizationResults> results, OptimizationMetric metric,
                               std::optional<QString> selectedId,
                               std::function<void(const OptimizationResultPoint &)> onSelect, QWidget *parent)
    : QWidget(parent), results_(std::move(results)), rows_(*results_, metric, std::move(selectedId)),
      onSelect_(std::move(onSelect))
{
    setObjectName(QStringLiteral("quant-rank-panel"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    headings_ << QStringLiteral("#");
    for (const char *text : {"参数组合", "总收益", "最大回撤", "夏普"})
        headings_ << fullDesktopText(QString::fromUtf8(text));
    if (rows_.count() == 0) {
        QLabel *note = quantMutedNote(QStringLiteral("当前指标没有有效测试结果"), QStringLiteral("quant-rank-empty"), this);
        note->setGeometry(0, headerHeight, width(), std::max(0, height() - headerHeight));
        return;
    }
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("quant-rank-scroll"));
    scroll_->setSingleStep(rowHeight);
    scroll_->hide();
    // A scroll of the user's is kept in offset_ here; placeScrollBar blocks this signal while it
    // sets the bar itself.
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        offset_ = value;
        update();
    });
}

QuantRankPanel::~QuantRankPanel() = default;

QSize QuantRankPanel::sizeHint() const
{
    // A scrolling list's own hint under the header.
    return {256, headerHeight + 192};
}

QSize QuantRankPanel::minimumSizeHint() const
{
    return {2 * sideMargin + rankWidth, headerHeight + rowHeight};
}

// Negative offsets become 0, while one past the last row is kept as it is and limited just in the
// bar, by placeScrollBar.
void QuantRankPanel::setScrollOffset(int offset)
{
    offset_ = std::max(offset, 0);
    if (scroll_)
        placeScrollBar();
}

int QuantRankPanel::listWidth() const
{
    // isHidden() reads the bar's own hide flag. isVisible() would also be false while the window
    // is not shown yet, and the list would be measured as if it had no bar.
    return scroll_ && !scroll_->isHidden() ? width() - scroll_->width() : width();
}

int QuantRankPanel::scrolled() const
{
    return scroll_ && !scroll_->isHidden() ? scroll_->value() : 0;
}

std::optional<int> QuantRankPanel::rowAt(const QPoint &at) const
{
    if (!scroll_ || at.y() < headerHeight || at.x() < 0 || at.x() >= listWidth() || at.y() >= height())
        return std::nullopt;
    // With the list scrolled by 10, a point at y 80 gives (80 - 25 + 10) / 27 = row 2, which
    // rowRect puts at 69 to 95. The space below the last row gives an index past the count and so
    // no row.
    const int index = (at.y() - headerHeight + scrolled()) / rowHeight;
    return index < rows_.count() ? std::optional<int>(index) : std::nullopt;
}

QRect QuantRankPanel::rowRect(int index) const
{
    return {0, headerHeight + index * rowHeight - scrolled(), listWidth(), rowHeight};
}

void QuantRankPanel::placeScrollBar()
{
    const int shown = std::max(0, height() - headerHeight);
    const int maximum = std::max(0, rows_.count() * rowHeight - shown);
    // The kept offset stays whole while a size is too small for it; only
    // a scroll of the user's moves it.
    const QSignalBlocker quiet(scroll_);
    scroll_->setRange(0, maximum);
    scroll_->setPageStep(std::max(shown, rowHeight));
    // Twenty rows take 540 pixels; with 175 shown the maximum is 365, so a kept offset of 400 is
    // drawn at 365 and tried again at the next resize.
    scroll_->setValue(std::min(offset_, maximum));
    const int extent = scroll_->sizeHint().width();
    scroll_->setGeometry(width() - extent, headerHeight, extent, shown);
    scroll_->setVisible(maximum > 0);
    update();
}

void QuantRankPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (scroll_)
        placeScrollBar();
    else if (auto *note = findChild<QLabel *>(QStringLiteral("quant-rank-empty")))
        note->setGeometry(0, headerHeight, width(), std::max(0, height() - headerHeight));
}

void QuantRankPanel::wheelEvent(QWheelEvent *event)
{
    // The bar turns the wheel into a new value, which comes back through valueChanged. A list that
    // fits leaves the wheel to the base class, so that a parent may scroll.
    if (scroll_ && !scroll_->isHidden())
        QCoreApplication::sendEvent(scroll_, event);
    else
        QWidget::wheelEvent(event);
}

void QuantRankPanel::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : std::nullopt;
    event->accept();
}

void QuantRankPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // The pressed row is used up by the release whatever comes of it. A click counts when both
    // ends fall on the same row, so dragging to another row selects nothing.
    const std::optional<int> pressed = std::exchange(pressed_, std::nullopt);
    if (event->button() != Qt::LeftButton || !pressed || rowAt(event->position().toPoint()) != pressed || !onSelect_)
        return;
    // The dashboard builds this panel anew on the selection; the point
    // belongs to the shared result set, not to this panel.
    const OptimizationResultPoint *point = rows_.row(*pressed).point;
    // Queued, so the mouse handler has returned before the owner may delete this panel. The
    // callback is captured as a copy, as the member goes with the panel; if the panel is gone
    // before the call is due, Qt drops it.
    QMetaObject::invokeMethod(this, [onSelect = onSelect_, point] { onSelect(*point); }, Qt::QueuedConnection);
}

void QuantRankPanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const RowLook look = rowLookOf(this);
    paintHeader(painter, width(), headings_, look, FullDesktopPalette::rowAlternate(this));
    if (!scroll_)
        return;
    const QRect list(0, headerHeight, listWidth(), height() - headerHeight);
    const QRect dirty = event->rect().intersected(list);
    if (dirty.isEmpty())
        return;
    // The clip keeps a row that is partly scrolled out from painting over the header.
    painter.setClipRect(dirty);
    // Scrolled by 100 and dirty from y 70, painting starts at (70 - 25 + 100) / 27 = row 5, whose
    // box begins at 60, and stops at the first row below the dirty area.
    const int first = (dirty.top() - headerHeight + scrolled()) / rowHeight;
    for (int index = std::max(first, 0); index < rows_.count(); ++index) {
        const QRect box = rowRect(index);
        if (box.top() > dirty.bottom())
            break;
        paintRow(painter, rows_.row(index), box, look);
    }
}

} // namespace tavrin
