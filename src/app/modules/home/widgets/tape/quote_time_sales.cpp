/*
 * Paints the header and the tape's rows itself, with no widget per row. New rows and scroll moves
 * go through the repaint gate, whose callback fits the scroll range to the tape before it asks for
 * a paint. The paint then starts at the first row in sight and stops below the body. A watch on
 * the panel's visibility tells the state whether to follow quotes.
 */
#include "app/modules/home/widgets/tape/quote_time_sales.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/panel_shown_watch.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/paint_cache/shaped_line_cache.h"
#include "app/widgets/theme/text_scale.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr double kLineHeight = 24;
constexpr double kSidePadding = 11;
constexpr double kHeaderTextSize = 10;
constexpr double kRowTextSize = 10.5;
constexpr double kDashTextSize = 11;

// Pixel sizes are whole and at least 1: a header size of 10 at a text scale of 1.25 gives 12.5,
// rounded to 13.
QFont sizedFont(QFont font, double pixels)
{
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    return font;
}

// The two cells of a line: the time takes 4 parts of the width, the price 3.
// A new trade moves every line down one: their texts are shaped once and
// kept, not shaped and elided again at each paint.
void paintCells(QPainter &painter, const QRectF &line, const QString &left, const QColor &leftColor,
                const QString &right, const QColor &rightColor)
{
    const QRectF box = line.adjusted(kSidePadding, 0, -kSidePadding, 0);
    const double leftWidth = box.width() * 4 / 7;
    const QRectF leftBox(box.left(), box.top(), leftWidth, box.height());
    const QRectF rightBox(leftBox.right(), box.top(), box.width() - leftWidth, box.height());
    painter.setPen(leftColor);
    drawShapedLine(painter, leftBox, left, Qt::AlignLeft);
    painter.setPen(rightColor);
    drawShapedLine(painter, rightBox, right, Qt::AlignRight);
}

} // namespace

// The gate's callback reads scroll_ and state_, which are made in the body below, so nothing may
// ask for a repaint before both exist.
QuoteTimeSales::QuoteTimeSales(InstrumentKey instrument, QWidget *parent, QuoteFeedServices services)
    : QWidget(parent), gate_([this] {
          refreshScrollRange();
          update();
      })
{
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->hide();
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { gate_.request(); });
    state_ = std::make_unique<QuoteTimeSalesState>(std::move(instrument), [this] { gate_.request(); },
                                                   std::move(services));
    state_->setUp();
    // Hidden (behind another destination or panel), it follows no quote.
    new PanelShownWatch(*this, [this](bool shown) { state_->setShown(shown); });
    // Qt no longer clears the background with this set, so paintEvent must fill the whole widget
    // before it draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QuoteTimeSales::~QuoteTimeSales()
{
    // The watch ends first because its callback uses state_, which must not be told of visibility
    // once it is disposed.
    PanelShownWatch::end(*this);
    state_->dispose();
}

void QuoteTimeSales::setInstrument(InstrumentKey instrument)
{
    state_->update(std::move(instrument));
    gate_.request();
}

double QuoteTimeSales::headerHeight() const
{
    return kLineHeight * textScaleOf(this);
}

double QuoteTimeSales::rowHeight() const
{
    return kLineHeight * textScaleOf(this);
}

QSize QuoteTimeSales::sizeHint() const
{
    return QSize(220, 320);
}

QSize QuoteTimeSales::minimumSizeHint() const
{
    return QSize(120, 80);
}

// At scale 1 a height of 320 leaves a body of 296; 64 rows take 1536, so the range is 0 to 1240.
// When the rows fit, the range is 0 and the bar is hidden.
void QuoteTimeSales::refreshScrollRange()
{
    const double body = std::max(0.0, height() - headerHeight());
    const double content = rowHeight() * state_->tape().entries().size();
    const int range = int(std::ceil(std::max(0.0, content - body)));
    // The scroll value is kept unless it exceeds the range, so a new row at the top moves the rows
    // in view down by one line.
    scroll_->setRange(0, range);
    scroll_->setPageStep(int(body));
    scroll_->setSingleStep(int(rowHeight()));
    scroll_->setVisible(range > 0);
    // A negative width means it has not been measured in the current style.
    if (barWidth_ < 0)
        barWidth_ = scroll_->sizeHint().width();
    const int barWidth = barWidth_;
    scroll_->setGeometry(width() - barWidth, int(headerHeight()), barWidth, int(body));
}

void QuoteTimeSales::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refreshScrollRange();
}

void QuoteTimeSales::wheelEvent(QWheelEvent *event)
{
    // One wheel notch is 120 units and moves the list by one row. A positive turn lowers the
    // value, towards the newest rows.
    if (scroll_->maximum() > 0)
        scroll_->setValue(scroll_->value() - event->angleDelta().y() / 120 * scroll_->singleStep());
    // Accepted even when there is nothing to scroll, so the turn does not go on to a parent.
    event->accept();
}

void QuoteTimeSales::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        // The measured width may no longer hold, so it is cleared before the range is refreshed,
        // which measures it again.
        barWidth_ = -1;
        refreshScrollRange();
    }
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange)
        update();
}

void QuoteTimeSales::paintEvent(QPaintEvent *)
{
    const double scale = textScaleOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), FullDesktopPalette::panel(this));

    const QRectF header(0, 0, width(), headerHeight());
    painter.setFont(sizedFont(font(), kHeaderTextSize * scale));
    const QColor muted = FullDesktopPalette::muted(this);
    paintCells(painter, header, fullDesktopText(QStringLiteral("时间")), muted, fullDesktopText(QStringLiteral("价格")),
               muted);
    painter.setPen(FullDesktopPalette::line(this));
    painter.drawLine(QPointF(0, header.bottom() - 0.5), QPointF(width(), header.bottom() - 0.5));

    // The body leaves out the scroll bar's width, so prices are not drawn beneath it, while the
    // header keeps the full width.
    const QRectF body(0, header.bottom(), width() - (scroll_->isVisible() ? scroll_->width() : 0),
                      std::max(0.0, height() - header.bottom()));
    const QList<QuoteTapeEntry> entries = state_->tape().entries();
    if (entries.isEmpty()) {
        painter.setFont(sizedFont(font(), kDashTextSize * scale));
        painter.setPen(muted);
        painter.drawText(body, Qt::AlignCenter, QStringLiteral("\u2014"));
        return;
    }
    // The first row can begin above the body; without the clip it would draw over the header.
    painter.setClipRect(body);
    painter.setFont(sizedFont(font(), kRowTextSize * scale));
    const QColor text = FullDesktopPalette::text(this);
    const double line = rowHeight();
    // With rows 24 high and a scroll value of 60, painting starts at row 2, placed 12 pixels above
    // the body's top, so its lower half shows.
    const int first = std::max(0, int(scroll_->value() / line));
    for (int i = first; i < entries.size(); ++i) {
        const double y = body.top() + i * line - scroll_->value();
        if (y > body.bottom())
            break;
        const QuoteTapeEntry &entry = entries.at(i);
        paintCells(painter, QRectF(0, y, body.width(), line), QuoteTimeSalesState::timeText(entry.time), muted,
                   entry.price.toString(), text);
    }
}

} // namespace tavrin
