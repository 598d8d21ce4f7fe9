/*
 * Shows an instrument's depth as asks, a middle price and bids inside a scroll area.
 * OrderBookState holds the data and computes a layout for a given height; Body::sync() stores that
 * layout and matches the row objects to it, and Body's paint event draws from the stored copy.
 * State changes and row repaint requests go through gate_, whose callback runs sync() with the
 * viewport's height. A viewport resize calls sync() directly, because the layout depends on that
 * height.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/order_book/order_book_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/table_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/order_book_state.h"
#include "app/modules/home/widgets/ladder/full_desktop_depth_row.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/text_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kHeaderHeight = 25;
constexpr int kSide = 10;

} // namespace

// The rows, the middle price or the notice, laid out for the height of the
// scroll view around it.
class OrderBookPanel::Body : public QWidget {
public:
    Body(OrderBookPanel &panel) : QWidget(&panel), panel_(panel) {}

    // Takes a fresh layout for the available height and brings rows, minimum height and picture in
    // line with it. Painting reads the stored layout alone, so a change in the state becomes
    // visible only after this has run.
    void sync(qreal available)
    {
        layout_ = panel_.state_->layout(available);
        // Existing row objects are reused by position, and the list grows or shrinks at its end:
        // going from eight levels to five deletes the last three rows. The ratios are read with
        // the index of the levels, so both lists must have the same length.
        const auto fill = [this](QList<FullDesktopDepthRow *> &rows, const QList<MarketQuoteDepthItem> &levels,
                                 const QList<double> &ratios, bool ask) {
            while (rows.size() < levels.size())
                rows.append(new FullDesktopDepthRow([this] { panel_.gate_.request(); }, this));
            while (rows.size() > levels.size())
                delete rows.takeLast();
            for (qsizetype i = 0; i < levels.size(); ++i)
                rows[i]->setLevel(levels.at(i), ask, ratios.at(i), layout_.rowHeight, true);
        };
        fill(asks_, layout_.asks, layout_.askRatios, true);
        fill(bids_, layout_.bids, layout_.bidRatios, false);
        const qsizetype count = layout_.asks.size() + layout_.bids.size();
        // A notice takes the whole viewport height so that its text is centred in view. Otherwise
        // the height is rounded up to keep the last row whole: five asks and four bids at a row
        // height of 20.5 need 184.5 plus the middle height.
        const int wanted = layout_.notice ? int(available)
                                          : int(std::ceil(count * layout_.rowHeight + OrderBookLayout::middleHeight));
        // The scroll area resizes the body to the viewport but not below this minimum, so a taller
        // book scrolls.
        setMinimumHeight(std::max(0, wanted));
        update();
    }

    const OrderBookLayout &shown() const noexcept { return layout_; }

protected:
    // Rows are drawn here from top to bottom with one painter. The order matters, as y carries the
    // running position from the asks through the middle price to the bids.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.fillRect(rect(), TradeDeskPalette::panel(this));
        const double scale = textScaleOf(this);
        if (layout_.notice) {
            painter.setFont(chromeFont(11 * scale));
            painter.setPen(TradeDeskPalette::muted(this));
            painter.drawText(rect().adjusted(kSide, 0, -kSide, 0), Qt::AlignCenter | Qt::TextWordWrap,
                             fullDesktopText(*layout_.notice));
            return;
        }
        const bool dark = FullDesktopPalette::isDark(this);
        qreal y = 0;
        for (const FullDesktopDepthRow *row : asks_) {
            row->paint(painter, QRectF(0, y, width(), layout_.rowHeight), dark, scale);
            y += layout_.rowHeight;
        }
        const QRectF middle(0, y, width(), OrderBookLayout::middleHeight);
        painter.setFont(chromeFont(15 * scale, QFont::Bold));
        painter.setPen(TradeDeskPalette::text(this));
        painter.drawText(middle.adjusted(kSide, 0, -kSide, 0), Qt::AlignLeft | Qt::AlignVCenter, layout_.middleText());
        // For a QRectF the bottom is y plus height, without the one-pixel offset of QRect, so the
        // bids start exactly under the middle band.
        y = middle.bottom();
        for (const FullDesktopDepthRow *row : bids_) {
            row->paint(painter, QRectF(0, y, width(), layout_.rowHeight), dark, scale);
            y += layout_.rowHeight;
        }
    }

    // Colours, fonts and the translated notice are looked up while painting, so a repaint is
    // enough after a theme or language change.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
            update();
        QWidget::changeEvent(event);
    }

private:
    OrderBookPanel &panel_;
    OrderBookLayout layout_;
    QList<FullDesktopDepthRow *> asks_;
    QList<FullDesktopDepthRow *> bids_;
};

// The gate's callback uses scroll_ and body_, which are initialised after gate_ and state_. The
// state is therefore set up only at the end, when the widgets are in place, and a first sync()
// fills the body without waiting for the gate.
OrderBookPanel::OrderBookPanel(InstrumentKey instrument, QWidget *parent, QuoteFeedServices services)
    : QWidget(parent), gate_([this] { body_->sync(scroll_->viewport()->height()); }),
      state_(std::make_unique<OrderBookState>(std::move(instrument), [this] { gate_.request(); },
                                              std::move(services))),
      scroll_(new QScrollArea), body_(new Body(*this))
{
    setObjectName(QStringLiteral("orderBookPanel"));
    auto *content = new QWidget;
    auto *column = flushColumn(content);
    auto *header = new QWidget(content);
    header->setFixedHeight(kHeaderHeight);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(kSide, 0, kSide, 0);
    // The stretch factors split the header's width 3 to 2 between price and quantity.
    row->addWidget(new ChromeLabel(QStringLiteral("价格"), 10, &TradeDeskPalette::muted, header), 3);
    row->addWidget(new TableLabel(QStringLiteral("数量"), true, QStringLiteral("深度数量"), header), 2);
    column->addWidget(header);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(body_);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    column->addWidget(scroll_, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new TerminalPanel(content, QStringLiteral("深度")));
    state_->setUp();
    body_->sync(scroll_->viewport()->height());
}

// Defined here because the header only forward-declares OrderBookState, and the unique_ptr needs
// the complete type to delete it.
OrderBookPanel::~OrderBookPanel() = default;

// Body is complete only in this source file, so the conversion to QWidget has to happen here.
QWidget *OrderBookPanel::body() const noexcept { return body_; }

// Does no layout itself: the new instrument's rows appear when the state calls back through the
// gate.
void OrderBookPanel::setInstrument(InstrumentKey instrument)
{
    state_->setInstrument(std::move(instrument));
}

// The event is passed on after the sync, so the viewport still handles its own resize.
bool OrderBookPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize)
        body_->sync(scroll_->viewport()->height());
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrin
