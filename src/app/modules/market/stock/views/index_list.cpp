/*
 * Arranges market rows as a strip of index panels whose positions are computed by hand. setRows
 * refills the panels when the row count is unchanged and otherwise calls rebuild, which makes the
 * widgets anew. A change of the strip's width or of the window's size goes through fit, which
 * compares the form needed now with layout_, the form the present widgets were built for, and
 * calls either rebuild or place. A click on a panel leaves through the open callback with an item
 * made by detailItemOf.
 */
#include "app/modules/market/stock/views/index_list.h"

#include "app/widgets/desktop_kit/elided_text_label.h"

#include "app/modules/market/stock/views/stock_panel.h"
#include "app/modules/market/view_models/real_time_price_texts.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/shimmer/shimmer_box.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

constexpr int wideHeight = 132;
constexpr int narrowHeight = 92;

// Rise and fall have fixed colours, while neutral falls out of the switch and takes the scheme's
// tertiary colour for the given widget.
QColor toneColour(IndexPanelLook::Tone tone, const QWidget *context)
{
    switch (tone) {
    case IndexPanelLook::Tone::rise: return QColor::fromRgba(RealTimePriceTexts::riseColor);
    case IndexPanelLook::Tone::fall: return QColor::fromRgba(RealTimePriceTexts::fallColor);
    case IndexPanelLook::Tone::neutral: break;
    }
    return ColorSchemeExtension::tertiaryColor(context);
}

// Read anew at each call, since the scale follows the window; a stored value would leave the strip
// with old gaps.
double dividerWidth() { return ScreenAdapter::instance().scaledWidth(20); }

} // namespace

IndexSparklinePainter::IndexSparklinePainter(QWidget *parent) : QWidget(parent) { setFixedSize(72, 38); }

void IndexSparklinePainter::setLook(const QColor &color, bool rising)
{
    // Repaint only when the look changes.
    if (color == color_ && rising == rising_)
        return;
    color_ = color;
    rising_ = rising;
    update();
}

void IndexSparklinePainter::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto &shape = IndexPanelLook::shape(rising_);
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Dividing by 9 puts the first of the ten points at x 0 and the last at the full width.
        // Heights are fractions from the top, so the rising shape runs from 0.72 to 0.08: at
        // height 38, from y 27.36 up to 3.04.
        const QPointF point(width() * i / 9.0, height() * shape[std::size_t(i)]);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    painter.setPen(QPen(color_, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

// Makes the labels empty; setItem fills them. The form is fixed for the panel's life, so card_ and
// spark_ either exist from here on or stay null.
IndexPanel::IndexPanel(bool wide, std::function<void(const MarketListItem &)> open, QWidget *parent)
    : QWidget(parent), wide_(wide), open_(std::move(open))
{
    setObjectName(QStringLiteral("indexPanel"));
    setCursor(Qt::PointingHandCursor);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget *body = this;
    if (wide_) {
        card_ = new StockPanel(this);
        card_->setFixedHeight(wideHeight);
        outer->addWidget(card_);
        body = card_;
    }
    auto *column = new QVBoxLayout;
    if (wide_) {
        auto *cardLayout = new QVBoxLayout(card_);
        cardLayout->setContentsMargins(14, 12, 14, 12);
        cardLayout->addLayout(column);
    } else {
        outer->addLayout(column);
        column->setContentsMargins(4, 8, 4, 8);
    }
    column->setSpacing(2);
    name_ = StockPanel::text(QString(), 11, 500, body);
    StockPanel::tone(name_, ColorSchemeExtension::onSurfaceVariantColor(this));
    ticker_ = StockPanel::text(QString(), 14, 700, body);
    price_ = StockPanel::text(QString(), 18, 900, body);
    percent_ = StockPanel::text(QString(), 12, 700, body);
    change_ = new ElidedTextLabel(1, body);
    change_->setTextFont(percent_->font());
    column->addWidget(name_);
    column->addWidget(ticker_);
    auto *line = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(price_);
    auto *moves = new QHBoxLayout;
    moves->setSpacing(6);
    // The change yields space first.
    change_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // With an Ignored width the label asks for no room of its own and takes, by its stretch of 1,
    // what the percent leaves.
    moves->addWidget(change_, 1);
    moves->addWidget(percent_);
    texts->addLayout(moves);
    line->addLayout(texts, 1);
    if (wide_) {
        spark_ = new IndexSparklinePainter(body);
        line->addWidget(spark_, 0, Qt::AlignBottom);
    }
    column->addLayout(line);
    column->addStretch();
}

// Keeps the whole row for a later click and derives the figures from one IndexPanelLook, so that
// texts, card tint and sparkline share one tone.
void IndexPanel::setItem(const MarketListItem &item)
{
    item_ = item;
    look_ = IndexPanelLook::of(item);
    name_->setText(item.name);
    ticker_->setText(item.ticker);
    price_->setText(look_.price.toString());
    change_->setText(look_.changeText);
    percent_->setText(look_.percentText);
    const QColor tone = toneColour(look_.tone, this);
    for (QLabel *label : {price_, percent_})
        StockPanel::tone(label, tone);
    change_->setTextColor(tone);
    if (card_)
        card_->setTint(tone, 0.06);
    if (spark_)
        spark_->setLook(tone, look_.rising);
}

// Takes 130 off the panel and keeps the result between 28 and 72: a panel of 190 gives a line of
// 60, one of 150 gives 28. The height stays as the constructor set it.
void IndexPanel::fitSparkline(int panelWidth)
{
    // A narrow card keeps room for its figures: the line narrows first.
    if (spark_)
        spark_->setFixedWidth(std::clamp(panelWidth - 130, 28, 72));
}

void IndexPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Calling an empty std::function would throw, so a panel without a callback ignores the click.
    if (event->button() == Qt::LeftButton && open_)
        open_(IndexList::detailItemOf(item_));
}

IndexList::IndexList(std::function<void(const MarketListItem &)> open, QWidget *parent)
    : QWidget(parent), open_(std::move(open))
{
    setObjectName(QStringLiteral("indexList"));
    setMinimumHeight(narrowHeight);
    rebuild();
    // The dividers scale with the window, which tells its new size only
    // after its children have been laid out at it.
    windowSize_ = ScreenAdapter::instance().size().subscribe([this](const QSizeF &) { fit(); });
}

// Goes through the same IndexPanelLook::of as the panel, so both work from the same rounded
// figures. Fields not set here keep their defaults.
MarketListItem IndexList::detailItemOf(const MarketListItem &row)
{
    const IndexPanelLook look = IndexPanelLook::of(row);
    MarketListItem item;
    item.logo = row.logo;
    item.ticker = row.ticker;
    item.name = row.name;
    item.percent = look.percent;
    item.change = look.change;
    item.ask = look.price;
    return item;
}

void IndexList::setRows(const QList<MarketListItem> &rows)
{
    // Must be read before rows_ is overwritten. The form depends only on count and width, so an
    // equal count lets the panels be reused.
    const bool sameCount = rows.size() == rows_.size();
    rows_ = rows;
    if (!sameCount) {
        rebuild();
        return;
    }
    for (qsizetype i = 0; i < panels_.size() && i < rows_.size(); ++i)
        panels_.at(i)->setItem(rows_.at(i));
}

void IndexList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fit();
}

void IndexList::fit()
{
    const IndexStripLayout next = IndexStripLayout::of(int(rows_.size()), width(), dividerWidth());
    // Only kind and columns decide which widgets are needed; the panel width is left to place.
    // With four rows, going from 800 to 900 wide keeps four columns and just moves the panels,
    // while going to 700 turns wrap into scroll and rebuilds.
    if (next.kind != layout_.kind || next.columns != layout_.columns)
        rebuild();
    else
        place();
}

void IndexList::rebuild()
{
    // Panels and dividers go first, while their host still lives. In the scroll form they are
    // children of strip_, which dies with scroll_, so the other order would leave both lists
    // pointing at deleted widgets.
    qDeleteAll(panels_);
    panels_.clear();
    qDeleteAll(dividers_);
    dividers_.clear();
    delete scroll_;
    scroll_ = nullptr;
    strip_ = nullptr;
    delete placeholder_;
    placeholder_ = nullptr;
    layout_ = IndexStripLayout::of(int(rows_.size()), width(), dividerWidth());
    if (layout_.kind == IndexStripLayout::Kind::placeholder) {
        // One box the height of a strip.
        setFixedHeight(narrowHeight);
        placeholder_ = new ShimmerBox(this);
        placeholder_->setGeometry(rect());
        placeholder_->show();
        return;
    }
    const bool wide = layout_.kind == IndexStripLayout::Kind::wrap;
    QWidget *host = this;
    if (layout_.kind == IndexStripLayout::Kind::scroll) {
        scroll_ = new QScrollArea(this);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The strip keeps the size that place gives it and may be wider than the view.
        scroll_->setWidgetResizable(false);
        strip_ = new QWidget;
        scroll_->setWidget(strip_);
        scroll_->show();
        host = strip_;
    }
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (i > 0 && !wide) {
            auto *divider = new QWidget(host);
            divider->setObjectName(QStringLiteral("indexDivider"));
            dividers_.append(divider);
            divider->show();
        }
        auto *panel = new IndexPanel(wide, open_, host);
        panel->setItem(rows_.at(i));
        panels_.append(panel);
        // A child added to a parent already on screen stays hidden until it is shown.
        panel->show();
    }
    place();
}

void IndexList::place()
{
    if (placeholder_)
        placeholder_->setGeometry(rect());
    if (panels_.isEmpty())
        return;
    const double divider = dividerWidth();
    if (layout_.kind == IndexStripLayout::Kind::wrap) {
        layout_ = IndexStripLayout::of(int(rows_.size()), width(), divider);
        // Rounds up: seven panels in five columns give (7 + 4) / 5 = 2 lines, and below a height
        // of 2 * 132 + 12 = 276.
        const int lines = int((panels_.size() + layout_.columns - 1) / layout_.columns);
        for (qsizetype i = 0; i < panels_.size(); ++i) {
            const int column = int(i % layout_.columns);
            const int line = int(i / layout_.columns);
            panels_.at(i)->fitSparkline(int(layout_.panelWidth));
        panels_.at(i)->setGeometry(int(column * (layout_.panelWidth + IndexStripLayout::wrapGap)),
                                       int(line * (wideHeight + IndexStripLayout::wrapGap)), int(layout_.panelWidth),
                                       wideHeight);
        }
        // A new height can bring another resizeEvent and so another pass; with the width unchanged
        // it sets the same height and ends there.
        setFixedHeight(int(lines * wideHeight + (lines - 1) * IndexStripLayout::wrapGap));
        return;
    }
    layout_ = IndexStripLayout::of(int(rows_.size()), width(), divider);
    int height = narrowHeight;
    for (IndexPanel *panel : std::as_const(panels_))
        height = std::max(height, panel->sizeHint().height());
    double x = 0;
    for (qsizetype i = 0; i < panels_.size(); ++i) {
        if (i > 0) {
            // A line one pixel wide in the middle of the gap, 12 short of top and bottom. At width
            // 600 with a divider of 20 and three panels of 186.67, it lands at x 196 and the next
            // panel at 206.
            dividers_.at(i - 1)->setGeometry(int(x + divider / 2), 12, 1, height - 24);
            dividers_.at(i - 1)->setStyleSheet(QStringLiteral("background:%1;").arg(
                ColorSchemeExtension::outlineVariantColor(this).name()));
            x += divider;
        }
        panels_.at(i)->setGeometry(int(x), 0, int(layout_.panelWidth), height);
        x += layout_.panelWidth;
    }
    if (scroll_) {
        // x now stands after the last panel: five panels of 186.67 with four gaps of 20 make a
        // strip 1013 wide in a view of 600.
        strip_->resize(int(x), height);
        scroll_->setGeometry(0, 0, width(), height);
    }
    setFixedHeight(height);
}

} // namespace tavrin
