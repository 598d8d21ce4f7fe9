/*
 * Shows index quotes as cards and switches a stacked layout between a spinner, a notice and the
 * card list. The state holds the quotes and is given a callback that requests a refresh; refresh()
 * then reads the items, the loading flag and the error from it, and picks the page. The
 * constructor has to build the pages and the state before the first refresh(), which uses both.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/indices/market_indices_panel.h"

#include "app/modules/home/views/full_desktop_market_dashboard/chrome/panel_shown_watch.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/market_notice_button.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/market_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_number.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kCardHeight = 56;

// A card's rounded surface.
class CardBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(FullDesktopPalette::line(this), 1));
        painter.setBrush(FullDesktopPalette::raised(this));
        // The half-pixel inset puts the centre of the 1-pixel pen on pixel centres: a 200 by 56
        // card is outlined from 0.5 to 199.5 and from 0.5 to 55.5. Without it the antialiased line
        // would blur over two pixels and be cut off at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

} // namespace

MarketIndicesPanel::MarketIndicesPanel(MarketIndicesServices services, QWidget *parent) : MarketPanelFrame(followsScheme, parent)
{
    setObjectName(QStringLiteral("marketIndicesPanel"));
    auto *content = new QWidget;
    // refresh() picks pages by number, so the order of the addWidget() calls below is fixed: 0 is
    // the spinner, 1 the notice, 2 the card list.
    pages_ = new QStackedLayout(content);
    auto *spinnerPage = new QWidget;
    auto *spinnerColumn = new QVBoxLayout(spinnerPage);
    spinner_ = new ProgressRing({.diameter = 16, .stroke = 2, .color = &TradeDeskPalette::accent}, spinnerPage);
    spinnerColumn->addWidget(spinner_, 0, Qt::AlignCenter);
    pages_->addWidget(spinnerPage);
    auto *noticePage = new QWidget;
    auto *noticeColumn = new QVBoxLayout(noticePage);
    notice_ = new MarketNoticeButton(QStringLiteral("暂无指数数据"), noticePage);
    notice_->setObjectName(QStringLiteral("marketIndicesRetry"));
    noticeColumn->addWidget(notice_, 0, Qt::AlignCenter);
    pages_->addWidget(noticePage);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    list_ = new QWidget;
    listColumn_ = new QVBoxLayout(list_);
    listColumn_->setContentsMargins(8, 8, 8, 8);
    listColumn_->setSpacing(5);
    // This stretch stays the last item of the column and pushes the cards to the top; makeCard()
    // counts on it being there.
    listColumn_->addStretch(1);
    scroll->setWidget(list_);
    // The scroll area fills what it holds; the panel's surface shows through.
    list_->setAutoFillBackground(false);
    pages_->addWidget(scroll);
    setFramed(new MarketPanel(content, QStringLiteral("主要指数")));
    // The state follows the quotes while the panel is shown, and the view
    // refreshes only while shown.
    state_ = std::make_shared<MarketIndicesState>(std::move(services), [this] { requestRefresh(); });
    // The notice doubles as the retry button: a click loads again.
    connect(notice_, &QPushButton::clicked, this, [this] { state_->load(); });
    state_->setUp();
    // After the refresh-when-shown watch, so that it runs first: shown
    // again, the state catches up and refreshes the panel once.
    new PanelShownWatch(*this, [this](bool shown) { state_->setShown(shown); });
    // Called directly so that a page is chosen before the panel is first shown. It needs state_,
    // pages_ and notice_ set.
    refresh();
    startFollowing();
}

// The watch's callback uses state_. A destructor's body runs before the members are destroyed, so
// the watch is ended while the state still exists.
MarketIndicesPanel::~MarketIndicesPanel() { PanelShownWatch::end(*this); }

// Builds an empty card at the end of the list; refresh() fills in its texts. The labels are
// children of the box, so deleting the box is enough to drop a card.
MarketIndicesPanel::Card MarketIndicesPanel::makeCard()
{
    auto *box = new CardBox(list_);
    box->setFixedHeight(kCardHeight);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 6, 10, 6);
    auto *name = new ChromeLabel(QString(), 12, &TradeDeskPalette::text, box);
    name->setTranslated(false);
    name->setWeight(QFont::DemiBold);
    row->addWidget(name, 1, Qt::AlignVCenter);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(2);
    auto *price = new ChromeNumber(13, Qt::AlignRight | Qt::AlignVCenter, box);
    price->setWeight(700);
    auto *percent = new ChromeLabel(QString(), 10, &TradeDeskPalette::text, box);
    percent->setTranslated(false);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figures->addWidget(price);
    figures->addWidget(percent);
    row->addLayout(figures, 1);
    // The last index is the stretch: with three cards the count is 4 and the new card goes in at
    // 3, just before it.
    listColumn_->insertWidget(listColumn_->count() - 1, box);
    return {box, name, price, percent};
}

void MarketIndicesPanel::refresh()
{
    const QList<MarketLiveQuote> &items = state_->items();
    if (items.isEmpty()) {
        // With no items, cards from an earlier answer stay in place but hidden behind the page
        // chosen here; the next non-empty list reuses or trims them.
        pages_->setCurrentIndex(state_->loading() ? 0 : 1);
        notice_->setSource(state_->error().value_or(QStringLiteral("暂无指数数据")));
        return;
    }
    // Cards belong to positions, not to instruments: going from three items to five adds two
    // cards, and going back deletes the last two. Every remaining card is then rewritten below, so
    // a changed order needs no moves.
    while (cards_.size() < items.size())
        cards_.append(makeCard());
    // Deleting the box also takes it out of the column layout.
    while (cards_.size() > items.size())
        delete cards_.takeLast().box;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const MarketLiveQuote &item = items.at(i);
        const QColor color = TradeDeskPalette::direction(item.rising(), this);
        cards_[i].name->setSource(item.name);
        cards_[i].price->setValue(item.format(item.price), color, item.name);
        cards_[i].percent->setSource(item.format(item.percent, QStringLiteral("%")));
        cards_[i].percent->setFixedColor(color);
    }
    // Switched last, so that the list appears with its new figures already set.
    pages_->setCurrentIndex(2);
}

} // namespace tavrin
