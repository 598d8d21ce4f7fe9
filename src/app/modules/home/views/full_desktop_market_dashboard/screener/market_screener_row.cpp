/*
 * Shows one instrument as a fixed-height table row and turns clicks, the star and the context menu
 * into the callbacks its owner supplied. The constructor builds the child widgets once; it and
 * setQuote() store the market, quote, flags and actions and then run apply(), which pushes them
 * into the children. The background, bottom line and star are painted by the row itself from the
 * same flags. Selecting, starring or choosing from the menu only calls out and leaves the flags
 * alone, so the owner has to pass new ones through setQuote() before the row looks different.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_screener_row.h"

#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_logo.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_number.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace tavrin {

namespace {

// Price, change, percent, bid and ask. apply() indexes its figures list up to this count, so a new
// column needs an entry there too.
constexpr int kFigureColumns = 5;
constexpr int kMenuItemHeight = 36;

} // namespace

MarketScreenerRow::MarketScreenerRow(MarketType market, const MarketLiveQuote &quote, Flags flags, Actions actions,
                                     QWidget *parent)
    : QuoteRowBase(QSize(28, height), parent), market_(market), quote_(quote), flags_(flags),
      actions_(std::move(actions)), logo_(new MarketLogo(18, this)),
      ticker_(new ChromeLabel({}, 10.5, &TradeDeskPalette::text, this)),
      name_(new ChromeLabel({}, 10.5, &TradeDeskPalette::text, this))
{
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 0, 0);
    row->setSpacing(0);
    auto *tickerCell = new QWidget(this);
    auto *tickerLine = new QHBoxLayout(tickerCell);
    tickerLine->setContentsMargins(0, 0, 4, 0);
    tickerLine->setSpacing(5);
    tickerLine->addWidget(logo_);
    tickerLine->addWidget(ticker_, 1, Qt::AlignVCenter);
    // Ticker and name are data from the quote, not interface text, so translation is switched off
    // for both labels.
    ticker_->setTranslated(false);
    ticker_->setWeight(QFont::Bold);
    // Ticker and name take 3 shares each and the five figures 1 each, 11 in all: of 1100 pixels
    // left beside the star, a name gets about 300 and a figure about 100.
    row->addWidget(tickerCell, 3);
    name_->setTranslated(false);
    name_->setWeight(QFont::Medium);
    name_->setAlignment(Qt::AlignCenter);
    row->addWidget(name_, 3, Qt::AlignVCenter);
    for (int i = 0; i < kFigureColumns; ++i) {
        auto *cell = new ChromeNumber(10.5, Qt::AlignCenter, this);
        cell->setWeight(i == 0 ? 700 : 500);
        cell->setContentsMargins(4, 0, 4, 0);
        cells_.append(cell);
        row->addWidget(cell, 1);
    }
    row->addWidget(starButton());
    // Has to come last, because apply() indexes cells_ and writes to the labels made above.
    apply();
}

// Replaces all that the row shows and calls, so one widget can go on to serve another instrument.
// The values are stored first because apply() reads only the members.
void MarketScreenerRow::setQuote(MarketType market, const MarketLiveQuote &quote, Flags flags, Actions actions)
{
    market_ = market;
    quote_ = quote;
    flags_ = flags;
    actions_ = std::move(actions);
    apply();
}

void MarketScreenerRow::apply()
{
    logo_->setLogo(quote_.ticker, quote_.logo);
    ticker_->setSource(quote_.ticker);
    // The accent is a colour worked out now, while the normal role is handed over as a palette
    // function.
    if (flags_.selected)
        ticker_->setFixedColor(TradeDeskPalette::accent(this));
    else
        ticker_->setColorRole(&TradeDeskPalette::text);
    name_->setSource(quote_.name);
    // Change and percent share the colour of the quote's direction. Bid and ask keep the gain and
    // loss colours whichever way the price went, and the price passes no colour.
    const QColor direction = TradeDeskPalette::direction(quote_.rising(), this);
    const QList<std::pair<QString, std::optional<QColor>>> figures{
        {quote_.format(quote_.price), std::nullopt},
        {quote_.format(quote_.change), direction},
        {quote_.format(quote_.percent, QStringLiteral("%")), direction},
        {quote_.format(quote_.bid), TradeDeskPalette::gain(this)},
        {quote_.format(quote_.ask), TradeDeskPalette::loss(this)}};
    // Rolling numbers only between two values of one instrument.
    const QVariant identity = enumEntry(market_).value.toString() + u':' + quote_.ticker;
    for (int i = 0; i < kFigureColumns; ++i)
        cells_[i]->setValue(figures[i].first, figures[i].second, identity);
    showFavorite(flags_.isFavorite);
    // The background and the star belong to the row and not to a child widget, so changed flags
    // need a repaint of the row as well.
    update();
}

QStringList MarketScreenerRow::cellTexts() const
{
    QStringList texts;
    for (const ChromeNumber *cell : cells_)
        texts.append(cell->text());
    return texts;
}

// Runs parallel to cellTexts(): entry 2 of both belongs to the percent column.
QList<QColor> MarketScreenerRow::cellColors() const
{
    QList<QColor> colors;
    for (const ChromeNumber *cell : cells_)
        colors.append(cell->shownColor());
    return colors;
}

void MarketScreenerRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Drawn back to front: a selection fill painted later would cover the bottom line (y = 33 for
    // a height of 34) and the star.
    if (flags_.selected)
        painter.fillRect(rect(), TradeDeskPalette::selectedTab(this));
    painter.fillRect(QRect(0, height - 1, width(), 1), TradeDeskPalette::line(this));
    // The star button is transparent; the row draws its star over it.
    const QPointF centre = QRectF(starButton()->geometry()).center();
    // A 12 by 12 box around the button's centre: a centre at (14, 17) gives x from 8 to 20 and y
    // from 11 to 23.
    paintBoxIcon(painter, QRectF(centre - QPointF(6, 6), QSizeF(12, 12)),
                 flags_.isFavorite ? Icon::favoriteStarFilled : Icon::favoriteStar,
                 flags_.isFavorite ? TradeDeskPalette::accent(this) : TradeDeskPalette::muted(this));
}

void MarketScreenerRow::activate()
{
    // Owners may leave an action empty; calling an empty std::function would throw.
    if (actions_.onSelect)
        actions_.onSelect();
}

void MarketScreenerRow::toggleFavorite()
{
    if (actions_.onToggleFavorite)
        actions_.onToggleFavorite();
}

// Built anew from the flags on each call, so the labels fit the row's state when the menu opens.
// The values "trade", "chart" and "favorite" are the keys that choose() maps to actions and must
// stay the same in both places.
QList<MarketScreenerRow::MenuEntry> MarketScreenerRow::menuEntries() const
{
    const QColor accent = TradeDeskPalette::accent(this);
    const QColor text = TradeDeskPalette::text(this);
    return {{QStringLiteral("trade"), QStringLiteral("交易"), true, Icon::klineVerticalSwap, accent},
            flags_.selected ? MenuEntry{QStringLiteral("chart"), QStringLiteral("已在行情图中"), false,
                                        Icon::klineCheckCircle, TradeDeskPalette::muted(this)}
                            : MenuEntry{QStringLiteral("chart"), QStringLiteral("切换到行情图"), true,
                                        Icon::klineLineChart, text},
            flags_.isFavorite ? MenuEntry{QStringLiteral("favorite"), QStringLiteral("取消收藏"), true,
                                          Icon::quoteMenuStarFilled, accent}
                              : MenuEntry{QStringLiteral("favorite"), QStringLiteral("收藏"), true,
                                          Icon::quoteMenuStar, text}};
}

// Maps a menu value to the address of its action. This can also be called without the menu, so the
// chart action is withheld here for a selected row, besides the entry being disabled in
// menuEntries().
void MarketScreenerRow::choose(const QString &value)
{
    runRowMenuAction(value, {{u"trade", &actions_.onTrade},
                             // The chart shows the selected row already.
                             {u"chart", flags_.selected ? nullptr : &actions_.onSelect},
                             {u"favorite", &actions_.onToggleFavorite}});
}

void MarketScreenerRow::openMenu(const QPoint &global)
{
    // popup() returns without waiting for a choice. The chosen value arrives later through the
    // lambda, and choose() then uses the flags and actions the row holds at that moment.
    buildRowMenu(this, menuEntries(), [this](const QString &value) { choose(value); }, kMenuItemHeight)
        ->popup(global);
}

void MarketScreenerRow::changeEvent(QEvent *event)
{
    // The accent, direction, gain and loss colours were handed to the children as finished values
    // under the old style, so they have to be worked out again.
    if (event->type() == QEvent::StyleChange)
        apply();
    QWidget::changeEvent(event);
}

} // namespace tavrin
