/*
 * Joins the ladder state to a widget: a change in the state makes a request to the gate, which
 * leads to an update, and each paint takes a fresh layout from the state. The paint first matches
 * the row objects to that layout, then draws the header, both sections and the middle price. Row
 * objects live on between paints because they carry the bar animations and the shaped texts; the
 * sections find them by row key, so the sync has to come first.
 */
#include "app/modules/home/widgets/ladder/quote_price_ladder.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/panel_shown_watch.h"
#include "app/modules/home/widgets/ladder/full_desktop_depth_row.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/paint_cache/shaped_line_cache.h"
#include "app/widgets/theme/text_scale.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr double kHeaderTextSize = 10;
constexpr double kPriceTextSize = 15;
// Equal to the padding inside a depth row, so that the header labels line up with the prices and
// quantities at both edges.
constexpr double kSidePadding = 8;

QFont sizedFont(QFont font, double pixels, int weight = QFont::Normal)
{
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace

QuotePriceLadder::QuotePriceLadder(InstrumentKey instrument, QWidget *parent, QuoteFeedServices services)
    : QWidget(parent), gate_([this] { update(); })
{
    state_ = std::make_unique<QuotePriceLadderState>(std::move(instrument), [this] { gate_.request(); },
                                                     std::move(services));
    state_->setUp();
    // Hidden (behind another destination or panel), it follows no quote.
    new PanelShownWatch(*this, [this](bool shown) { state_->setShown(shown); });
    // Qt then no longer clears the background, so paintEvent has to cover the whole widget; its
    // panel fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QuotePriceLadder::~QuotePriceLadder()
{
    // The watch's callback uses state_, which is destroyed before the QWidget base is, so the
    // watch ends first.
    PanelShownWatch::end(*this);
    state_->dispose();
}

void QuotePriceLadder::setInstrument(InstrumentKey instrument)
{
    state_->update(std::move(instrument));
    gate_.request();
}

QuoteLadderLayout QuotePriceLadder::currentLayout() const
{
    return state_->layout(height(), textScaleOf(this));
}

void QuotePriceLadder::syncRows()
{
    syncRows(currentLayout());
}

void QuotePriceLadder::syncRows(const QuoteLadderLayout &layout)
{
    // Rows whose key is still shown move to the new map with their animation and texts. What take
    // leaves behind in rows_ is no longer shown and is deleted at the end. Keys have to be unique
    // across both sections, since the map holds one row for each.
    QHash<QString, FullDesktopDepthRow *> next;
    for (const QList<QuoteLadderRow> *section : {&layout.upper, &layout.lower}) {
        for (const QuoteLadderRow &row : *section) {
            FullDesktopDepthRow *item = rows_.take(row.key);
            // A new row has an empty bar key, which matches no level, so its first bar stands at
            // its full share without easing.
            if (!item)
                item = new FullDesktopDepthRow([this] { gate_.request(); }, this);
            item->setLevel(row.level, row.upper, row.ratio, layout.rowHeight, layout.showQuantities);
            next.insert(row.key, item);
        }
    }
    qDeleteAll(rows_);
    rows_ = std::move(next);
}

QSize QuotePriceLadder::sizeHint() const
{
    return QSize(220, 400);
}

QSize QuotePriceLadder::minimumSizeHint() const
{
    return QSize(120, 120);
}

void QuotePriceLadder::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // None of these changes passes through the state, so no quote or depth event would bring the
    // repaint for new colours, fonts or header labels.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange)
        update();
}

void QuotePriceLadder::paintEvent(QPaintEvent *)
{
    const QuoteLadderLayout layout = currentLayout();
    syncRows(layout);
    const bool dark = FullDesktopPalette::isDark(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), FullDesktopPalette::panel(this));
    paintHeader(painter, layout, dark);

    const double top = layout.headerHeight;
    // With a height of 400, a header of 24 and a middle row of 36, 340 remain, 170 for each
    // section. The lower bound keeps the sections from getting a negative height in a very low
    // widget.
    const double rest = std::max(0.0, height() - top - layout.middleHeight);
    const QRectF upper(0, top, width(), rest / 2);
    const QRectF middle(0, upper.bottom(), width(), layout.middleHeight);
    const QRectF lower(0, middle.bottom(), width(), rest / 2);
    paintSection(painter, layout.upper, upper, true, layout, dark);
    paintSection(painter, layout.lower, lower, false, layout, dark);

    painter.fillRect(middle, FullDesktopPalette::raised(this));
    const QFont priceFont = sizedFont(font(), kPriceTextSize * textScaleOf(this), QFont::Bold);
    painter.setFont(priceFont);
    painter.setPen(FullDesktopPalette::text(this));
    // The labels and the price are drawn from kept lines: the ladder
    // repaints whole at every change of the book.
    drawShapedLine(painter, middle.adjusted(kSidePadding, 0, -kSidePadding, 0), layout.currentPrice, Qt::AlignCenter);
}

void QuotePriceLadder::paintHeader(QPainter &painter, const QuoteLadderLayout &layout, bool) const
{
    const QRectF header(0, 0, width(), layout.headerHeight);
    painter.setPen(FullDesktopPalette::line(this));
    // Half a unit above the edge keeps the line inside the header; the upper section begins right
    // at the edge.
    painter.drawLine(QPointF(0, header.bottom() - 0.5), QPointF(width(), header.bottom() - 0.5));
    const QFont headerFont = sizedFont(font(), kHeaderTextSize * textScaleOf(this));
    painter.setFont(headerFont);
    painter.setPen(FullDesktopPalette::muted(this));
    const QRectF box = header.adjusted(kSidePadding, 0, -kSidePadding, 0);
    const double half = box.width() / 2;
    drawShapedLine(painter, QRectF(box.left(), box.top(), half, box.height()), fullDesktopText(QStringLiteral("价格")),
                   Qt::AlignLeft | Qt::AlignVCenter);
    if (layout.showQuantities)
        drawShapedLine(painter, QRectF(box.left() + half, box.top(), half, box.height()),
                       fullDesktopText(QStringLiteral("深度数量")), Qt::AlignRight | Qt::AlignVCenter);
}

void QuotePriceLadder::paintSection(QPainter &painter, const QList<QuoteLadderRow> &rows, const QRectF &area,
                                    bool packBottom, const QuoteLadderLayout &layout, bool dark) const
{
    // Confines the clip, and the font and pen that each row sets, to this section.
    painter.save();
    painter.setClipRect(area);
    const double rowHeight = layout.rowHeight;
    const double scale = textScaleOf(this);
    // Rows stand packed against the middle row; those that do not fit are
    // cut at the far edge.
    double y = packBottom ? area.bottom() - rowHeight * rows.size() : area.top();
    // Eight upper rows of 22 in an area from 24 to 194 start at 194 - 176 = 18, so the clip takes
    // 6 off the first row, and the last one touches the middle row.
    for (const QuoteLadderRow &row : rows) {
        if (const FullDesktopDepthRow *item = rows_.value(row.key))
            item->paint(painter, QRectF(area.left(), y, area.width(), rowHeight), dark, scale);
        y += rowHeight;
    }
    painter.restore();
}

} // namespace tavrin
