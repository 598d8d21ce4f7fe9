/*
 * Turns a market's quote list into a featured card beside a movers card, or into a spinner or an
 * empty state. The constructor subscribes to the feed's rows and loading flag, and either change
 * runs rebuild, which recomputes movers_, picks the face and replaces content_ as a whole. The
 * text and table pointers point into content_, so callers must fetch them again after a rebuild.
 * The chart is the one widget carried from one content_ to the next, as long as the featured
 * ticker stays the same.
 */
#include "app/modules/home/widgets/standard_shell/market_summary_strip.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/controllers/desktop_destination.h"
#include "app/modules/home/views/home_icons.h"
#include "app/modules/home/widgets/standard_shell/mover_table.h"
#include "app/modules/home/widgets/standard_shell/shell_card.h"
#include "app/modules/home/widgets/standard_shell/shell_icon_button.h"
#include "app/modules/home/widgets/standard_shell/shell_spinner_look.h"
#include "app/modules/home/widgets/standard_shell/shell_text.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/desktop_kit/desktop_empty_state.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The thin accent under the movers heading: primary fading to transparent.
class AccentBar final : public QWidget {
public:
    // Only the height is fixed; the width comes from the card's column.
    explicit AccentBar(QWidget *parent) : QWidget(parent) { setFixedHeight(3); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient fade(0, 0, width(), 0);
        const QColor primary = ColorSchemeExtension::primaryColor(this);
        // The far end keeps the primary colour and drops only its alpha, so the bar runs out into
        // whatever fill the card has in the current theme.
        QColor clear = primary;
        clear.setAlpha(0);
        fade.setColorAt(0, primary);
        fade.setColorAt(1, clear);
        painter.fillRect(rect(), fade);
    }
    // The colour is read at paint time, so a repaint is enough to follow a theme change.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            update();
        QWidget::changeEvent(event);
    }
};

} // namespace

// The pages are kept by reference and must outlive the strip. The feed may be null, which gives
// the empty face. The closing rebuild fills the strip at once, without waiting for a change in the
// feed.
MarketSummaryStrip::MarketSummaryStrip(std::shared_ptr<MarketListFeed> feed, MarketType type,
                                       const StandardShellPages &pages, SummaryChartFactory chart, QWidget *parent)
    : QWidget(parent), feed_(std::move(feed)), type_(type), pages_(pages), chartFactory_(std::move(chart))
{
    setObjectName(QStringLiteral("marketSummaryStrip"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 12);
    if (feed_) {
        watches_.push_back(feed_->rows().subscribe([this](const QList<MarketListRow> &) { rebuild(); }));
        watches_.push_back(feed_->loading().subscribe([this](bool) { rebuild(); }));
    }
    rebuild();
}

// Does nothing while no row is featured or when the pages have no detail handler.
void MarketSummaryStrip::openFeaturedDetail()
{
    if (movers_.featured && pages_.openMarketDetail)
        pages_.openMarketDetail(this, *movers_.featured, type_);
}

// The order matters: movers_ is set first because both build methods depend on it, and the old
// content is deleted only after the new one has been built and has taken over the chart.
void MarketSummaryStrip::rebuild()
{
    const QList<MarketListRow> rows = feed_ ? feed_->rows()() : QList<MarketListRow>();
    movers_ = marketMovers(rows);
    // These point at children of the content deleted below. Clearing them first makes the
    // accessors return null on the loading and empty faces instead of a dangling pointer.
    title_ = price_ = change_ = count_ = nullptr;
    gainers_ = losers_ = nullptr;
    QWidget *next = nullptr;
    // The loading flag picks the face only when nothing is featured, so a reload with rows still
    // present keeps the summary on screen instead of flashing a spinner.
    if (!movers_.featured) {
        const bool loading = feed_ && feed_->loading()();
        face_ = loading ? Face::loading : Face::empty;
        next = loading ? centredProgressRing(shellSpinner(18), this)
                       : new DesktopEmptyState(homeIcon(Icon::lineChart),
                                               keyText(QStringLiteral("desktop_no_market_data")), this);
        if (chart_)
            delete chart_;
        // With the ticker forgotten along with the chart, the next summary starts with a new
        // chart.
        chartTicker_.clear();
    } else {
        face_ = Face::summary;
        next = new QWidget(this);
        auto *row = new QHBoxLayout(next);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        // The cards share the width 5 to 7. With 612 px inside the margins, the 12 px gap leaves
        // 600, so about 250 for the featured card and 350 for the movers.
        row->addWidget(buildFeatured(*movers_.featured), 5);
        row->addWidget(buildMovers(), 7);
    }
    if (content_) {
        // The kept chart moves to the new card before the old one goes.
        delete content_;
    }
    content_ = next;
    layout()->addWidget(content_);
}

// Builds the card top down: title with the "More" button, price with change, then the chart in the
// remaining height.
QWidget *MarketSummaryStrip::buildFeatured(const MarketListRow &row)
{
    auto *card = new ShellCard(ShellCard::Kind::muted, QMargins(14, 10, 14, 10), 16, this);
    card->setObjectName(QStringLiteral("featuredCard"));
    card->column()->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    title_ = new ShellText(ShellTextSource::plain(row.ticker + QStringLiteral(" · 1H")), {14, 800}, 1, card);
    titleRow->addWidget(title_, 1);
    auto *more = new ShellIconButton(Icon::arrowOut, {}, keyText(QStringLiteral("More")), card);
    more->setObjectName(QStringLiteral("featuredMore"));
    connect(more, &QToolButton::clicked, this, [this] { openFeaturedDetail(); });
    titleRow->addWidget(more);
    card->column()->addLayout(titleRow);

    // One tone serves both price and change, so they can't disagree; whatever is not a loss is
    // shown as a gain.
    const ShellTone tone = featuredIsLoss(row) ? ShellTone::loss : ShellTone::gain;
    auto *priceRow = new QHBoxLayout;
    priceRow->setSpacing(10);
    price_ = new ShellText(ShellTextSource::plain(row.bid.toString()), {22, 900, tone}, 1, card);
    // The price takes no more than its own width and leaves the rest to the change text. The
    // minimum width, measured in the label's real font plus 4 px, keeps a narrow card from
    // squeezing the figure.
    price_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    price_->setMinimumWidth(QFontMetrics(price_->textFont()).horizontalAdvance(price_->text()) + 4);
    priceRow->addWidget(price_);
    change_ = new ShellText(ShellTextSource::plain(featuredChangeText(row)), {12.5, 700, tone}, 1, card);
    priceRow->addWidget(change_, 1, Qt::AlignBottom);
    card->column()->addLayout(priceRow);

    // A chart is made only when there is none or the ticker has changed, so ordinary quote updates
    // keep the running one. The requested height is the strip's height less 90, but at least 60: a
    // 300 px strip asks for 210, a 120 px strip for 60 rather than 30. It is read only here, when
    // the chart is made.
    if (chartFactory_ && (!chart_ || chartTicker_ != row.ticker)) {
        delete chart_;
        chart_ = chartFactory_({type_, row.ticker}, std::max(60, height() - 90), card);
        chartTicker_ = row.ticker;
    }
    if (chart_) {
        // Moving a kept chart to this card takes it out of the old content before that is deleted.
        // Qt hides a widget when its parent changes, hence the show() after it.
        chart_->setParent(card);
        card->column()->addWidget(chart_, 1);
        chart_->show();
    } else {
        // Without a chart the stretch takes the free height and keeps the title and price at the
        // top.
        card->column()->addStretch(1);
    }
    return card;
}

// Takes its figures from movers_, so it may run only after rebuild has set them.
QWidget *MarketSummaryStrip::buildMovers()
{
    auto *card = new ShellCard(ShellCard::Kind::muted, QMargins(14, 10, 14, 10), 16, this);
    card->setObjectName(QStringLiteral("moversCard"));
    card->column()->setSpacing(6);
    auto *heading = new QHBoxLayout;
    heading->addWidget(new ShellText(ShellTextSource::key(QStringLiteral("desktop_market_movers")), {14, 800}, 1, card),
                       1);
    // The number is joined to the suffix before the text source is made, for example "12 symbols".
    count_ = new ShellText(
        ShellTextSource::desktop(QString::number(movers_.symbolCount) + QStringLiteral(" symbols")),
        {12, 500, ShellTone::muted}, 1, card);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    heading->addWidget(count_, 1);
    card->column()->addLayout(heading);
    card->column()->addWidget(new AccentBar(card));
    auto *tables = new QHBoxLayout;
    tables->setSpacing(16);
    // Both tables are made anew each time, since a MoverTable takes its rows only in its
    // constructor.
    gainers_ = new MoverTable(ShellTextSource::desktop(QStringLiteral("涨幅榜")), ShellTone::gain, movers_.gainers, card);
    losers_ = new MoverTable(ShellTextSource::desktop(QStringLiteral("跌幅榜")), ShellTone::loss, movers_.losers, card);
    tables->addWidget(gainers_, 1);
    tables->addWidget(losers_, 1);
    card->column()->addLayout(tables, 1);
    return card;
}

} // namespace tavrin
