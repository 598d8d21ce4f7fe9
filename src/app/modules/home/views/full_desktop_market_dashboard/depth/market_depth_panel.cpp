/*
 * Draws an order book as rows painted by hand in a scroll area, under a fixed header of three
 * columns. The depth state holds the levels and calls back through requestRefresh when they
 * change; refresh then has the body size itself and repaint. Body keeps no copy of the data:
 * sizing and painting each take a new view from the state.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/depth/market_depth_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/market_depth_row.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/market_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_depth_state.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/theme/text_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

namespace tavrin {

namespace {

constexpr int kMiddleHeight = 35;
const QString kDash = QStringLiteral("\u2014");

QString priceText(const MarketQuoteDepthItem &level) { return level.price.toString(); }

} // namespace

// The rows and the middle price.
class MarketDepthPanel::Body : public QWidget {
public:
    explicit Body(MarketDepthPanel &panel) : panel_(panel) {}

    void sync()
    {
        // The height follows the number of levels, so five asks and five bids need ten row heights
        // plus 35 for the middle price. As a minimum height, it is what makes the scroll area
        // scroll when the panel is shorter.
        const MarketDepthView view = panel_.state_->view();
        setMinimumHeight(int((view.asks.size() + view.bids.size()) * MarketDepthRow::height + kMiddleHeight));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const double scale = textScaleOf(this);
        // One view serves the whole paint, so asks, middle price and bids come from the same state
        // of the book. The running y stacks them in that order, using the same heights as sync.
        const MarketDepthView view = panel_.state_->view();
        qreal y = 0;
        for (const MarketQuoteDepthItem &level : view.asks) {
            // An ask has its volume on the right and a dash in the bid column; bid rows below
            // mirror this. The last argument tells the two sides apart.
            MarketDepthRow{kDash, priceText(level), level.volumeText(), true}
                .paint(painter, QRectF(0, y, width(), MarketDepthRow::height), this, scale);
            y += MarketDepthRow::height;
        }
        painter.setFont(chromeFont(14 * scale, QFont::Bold));
        painter.setPen(view.middle ? TradeDeskPalette::text(this) : TradeDeskPalette::muted(this));
        // A real middle price is drawn as it is; without one, middleText is a phrase to translate,
        // drawn in the muted colour.
        const QString middle = view.middle ? view.middleText() : fullDesktopText(view.middleText());
        painter.drawText(QRectF(0, y, width(), kMiddleHeight), Qt::AlignCenter, middle);
        y += kMiddleHeight;
        for (const MarketQuoteDepthItem &level : view.bids) {
            MarketDepthRow{level.volumeText(), priceText(level), kDash, false}
                .paint(painter, QRectF(0, y, width(), MarketDepthRow::height), this, scale);
            y += MarketDepthRow::height;
        }
    }

    // The text is translated and coloured during painting, so a repaint is enough to pick up a new
    // language or style.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
            update();
        QWidget::changeEvent(event);
    }

private:
    MarketDepthPanel &panel_;
};

// Body is created before state_ is set, which works because its constructor only stores the
// reference; sync must wait until the state exists. The ticker is read here, before the instrument
// is moved into the state below.
MarketDepthPanel::MarketDepthPanel(InstrumentKey instrument, QuoteFeedServices services, QWidget *parent)
    : MarketPanelFrame(0, parent), symbol_(new ChromeLabel(instrument.ticker, 10, &TradeDeskPalette::muted)), body_(new Body(*this))
{
    setObjectName(QStringLiteral("marketDepthPanel"));
    // Quotes keep the state current; the view follows only while shown.
    state_ = std::make_shared<MarketDepthState>(std::move(instrument), [this] { requestRefresh(); },
                                                std::move(services));
    // A ticker is data, so it must not go through the translations.
    symbol_->setTranslated(false);
    auto *content = new QWidget;
    auto *column = flushColumn(content);
    auto *header = new QWidget(content);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(10, 7, 10, 7);
    auto *bids = new ChromeLabel(QStringLiteral("买盘"), 10, &TradeDeskPalette::muted, header);
    auto *price = new ChromeLabel(QStringLiteral("价格"), 10, &TradeDeskPalette::muted, header);
    auto *asks = new ChromeLabel(QStringLiteral("卖盘"), 10, &TradeDeskPalette::muted, header);
    price->setAlignment(Qt::AlignCenter);
    asks->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(bids, 1);
    row->addWidget(price, 1);
    row->addWidget(asks, 1);
    column->addWidget(header);
    auto *scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body is stretched to the viewport when there is room, and its minimum height takes over
    // when there is not.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body_);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns the body's background filling on.
    body_->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    setFramed(new MarketPanel(content, QStringLiteral("盘口"), symbol_));
    state_->setUp();
    body_->sync();
}

MarketDepthPanel::~MarketDepthPanel() = default;

void MarketDepthPanel::setInstrument(InstrumentKey instrument)
{
    // The label takes the ticker first, since the next line moves the instrument away.
    symbol_->setSource(instrument.ticker);
    state_->setInstrument(std::move(instrument));
}

void MarketDepthPanel::refresh() { body_->sync(); }

} // namespace tavrin
