/*
 * Lays out rows of text with QTextLayout and paints them from the stored result. Size queries and
 * painting both go through laidOut(), which asks the by-width memory and calls layOut() only when
 * that width is not held. The rows are fixed at construction, so a stored layout does not go stale
 * through them.
 */
#include "app/modules/home/widgets/marketplace/market_text_rows.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavrin {

int marketLayOutText(QTextLayout &layout, int width)
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width of zero or less becomes 1, so each line still has room to be given some text and
        // the loop moves forward.
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return int(std::ceil(y));
}

struct MarketTextRows::Laid {
    struct Row {
        QPoint leadAt;
        QPoint textAt;
        std::unique_ptr<QTextLayout> lead;
        std::unique_ptr<QTextLayout> text;
    };
    int height = 0;
    std::vector<Row> rows;
};

MarketTextRows::MarketTextRows(QList<MarketTextRow> rows, Look look, QWidget *parent)
    : QWidget(parent), rows_(std::move(rows)), look_(look)
{
    // Without this flag a parent layout would not ask heightForWidth(), and wrapped rows would get
    // the height of the size hint.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

MarketTextRows::~MarketTextRows() = default;

QStringList MarketTextRows::texts() const
{
    QStringList shown;
    for (const MarketTextRow &row : rows_) {
        if (!row.lead.isEmpty())
            shown << row.lead;
        shown << row.text;
    }
    return shown;
}

namespace {

// Lays the text out on one line and gives the whole pixels it takes there.
// Font metrics' advances fall short of what a layout needs (rounding,
// bold), and a layout that narrow breaks the text's last letter onto a line
// of its own.
int layOutOnOneLine(QTextLayout &layout)
{
    marketLayOutText(layout, QWIDGETSIZE_MAX);
    // An empty text can yield no line at all, hence the check before lineAt(0).
    return layout.lineCount() > 0 ? int(std::ceil(layout.lineAt(0).naturalTextWidth())) : 0;
}

int naturalWidth(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    return layOutOnOneLine(layout);
}

} // namespace

const MarketTextRows::Laid &MarketTextRows::laidOut(int width) const
{
    return laid_.at(width, [this](int wide) { return layOut(wide); });
}

std::unique_ptr<MarketTextRows::Laid> MarketTextRows::layOut(int width) const
{
    auto made = std::make_unique<Laid>();
    int top = 0;
    for (const MarketTextRow &row : rows_) {
        Laid::Row placed;
        int leadWidth = 0;
        int leadHeight = 0;
        if (!row.lead.isEmpty()) {
            placed.lead = std::make_unique<QTextLayout>(row.lead, row.leadFont);
            // A lead wider than its column keeps its own width.
            const int natural = layOutOnOneLine(*placed.lead);
            leadHeight = int(std::ceil(placed.lead->lineAt(0).height()));
            // With a lead column of 60 and a gap of 8, the text starts at x = 68 and wraps in the
            // width less 68. A row without a lead starts at 0.
            leadWidth = look_.leadWidth.value_or(natural);
            leadWidth += look_.leadGap;
        }
        placed.text = std::make_unique<QTextLayout>(row.text, row.font);
        const int textHeight = marketLayOutText(*placed.text, std::max(1, width - leadWidth));
        placed.leadAt = QPoint(0, top);
        placed.textAt = QPoint(leadWidth, top);
        // The taller of lead and text decides where the next row begins.
        top += std::max(leadHeight, textHeight) + look_.rowGap;
        made->rows.push_back(std::move(placed));
    }
    // Takes off the gap after the last row: heights 20 and 34 with a gap of 8 bring top to 70, and
    // the widget is 62 high.
    made->height = rows_.isEmpty() ? 0 : top - look_.rowGap;
    return made;
}

int MarketTextRows::heightForWidth(int width) const
{
    return laidOut(width).height;
}

QSize MarketTextRows::sizeHint() const
{
    // As wide as the widest row reads on one line, measured once; as a
    // wrapped label does, a long text asks for no more than 80 characters.
    if (!naturalWidth_) {
        int width = 0;
        for (const MarketTextRow &row : rows_) {
            const int lead = row.lead.isEmpty() ? 0 : look_.leadWidth.value_or(naturalWidth(row.lead, row.leadFont)) + look_.leadGap;
            const QFontMetrics metrics(row.font);
            // The extra pixel makes up for metrics that round short of what the layout needs.
            width = std::max(width, lead + std::min(metrics.horizontalAdvance(row.text) + 1, metrics.averageCharWidth() * 80));
        }
        naturalWidth_ = width;
    }
    return {*naturalWidth_, heightForWidth(*naturalWidth_)};
}

QSize MarketTextRows::minimumSizeHint() const
{
    // Lets a layout shrink the widget below its hint; the text then wraps more.
    return {0, 0};
}

void MarketTextRows::paintEvent(QPaintEvent *)
{
    const Laid &laid = laidOut(width());
    QPainter painter(this);
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        // layOut() adds one entry per row in order, so the same index fits both lists.
        const Laid::Row &placed = laid.rows[std::size_t(i)];
        if (placed.lead) {
            painter.setPen(rows_[i].leadColour);
            placed.lead->draw(&painter, placed.leadAt);
        }
        painter.setPen(rows_[i].colour);
        placed.text->draw(&painter, placed.textAt);
    }
}

} // namespace tavrin
