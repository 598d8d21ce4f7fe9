/*
 * Builds the watchlist panel and keeps its widgets in step with a shared state object. Typing, tab
 * choices, the category line and scrolling go to the state, and the callback it was given leads
 * back to refresh(). That updates the parts above the list and hands over to refreshRows(), which
 * matches quotes to existing rows by key, reuses them and ends in fitColumns(), so that header and
 * rows share one set of widths. Rows survive from pass to pass in rowsByKey_, while rings, notices
 * and the retry box are thrown away and made anew through extras_.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/full_desktop_market_watchlist.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_header.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_surface.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/section_tabs.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/table_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/stock_row.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/watchlist_columns.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

// The clickable line that opens and closes the list.
class CategoryLine : public QWidget {
public:
    CategoryLine(std::function<void()> onClick, QWidget *parent) : QWidget(parent), onClick_(std::move(onClick))
    {
        setFixedHeight(27);
        setCursor(Qt::PointingHandCursor);
    }

    // Set on every quote: only a change repaints the line.
    void setExpanded(bool expanded)
    {
        if (expanded == expanded_)
            return;
        expanded_ = expanded;
        update();
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && onClick_)
            onClick_();
    }

    void paintEvent(QPaintEvent *) override
    {
        // The line is 27 px high, so the arrow spans 12.5 to 19.5 px across and 10 to 17 px down.
        // The layout's left margin of 28 px keeps the text clear of it.
        QPainter painter(this);
        // A 7 px arrow about a point 16 px in.
        const QRectF arrow(QPointF(16, height() / 2.0) - QPointF(3.5, 3.5), QSizeF(7, 7));
        paintBoxIcon(painter, arrow, expanded_ ? Icon::watchlistCategoryOpen : Icon::watchlistCategoryClosed,
                     TradeDeskPalette::muted(this));
    }

private:
    std::function<void()> onClick_;
    bool expanded_ = true;
};

} // namespace

FullDesktopMarketWatchlist::FullDesktopMarketWatchlist(MarketWatchlistInputs inputs, MarketWatchlistServices services,
                                                       QWidget *parent)
    : MarketPanelFrame(followsLanguage, parent), inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("marketWatchlist"));
    // The state comes first because the tabs below read their categories and selection from it.
    // Its callback uses nearly every widget of the panel, so setUp() waits until all of them
    // exist.
    state_ = std::make_shared<MarketWatchlistState>(std::move(services), [this] { refresh(); });

    tabs_ = new SectionTabs({.tabs = state_->categories(),
                             .selected = state_->shownCategory(),
                             .onSelected = [this](const QString &key) { state_->selectCategory(key); },
                             .labelBuilder = &MarketWatchlistState::categoryLabel,
                             .scrollable = true});
    QWidget *header = PanelHeader::above(QStringLiteral("市场"), tabs_);

    auto *body = new QWidget;
    auto *column = flushColumn(body);
    search_ = new QLineEdit(body);
    search_->setObjectName(QStringLiteral("watchlistSearch"));
    search_->setFixedHeight(30);
    search_->setFont(chromeFont(11));
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textEdited, this, [this](const QString &text) { state_->setQuery(text); });
    auto *searchBox = new QWidget(body);
    auto *searchRow = new QHBoxLayout(searchBox);
    searchRow->setContentsMargins(8, 6, 8, 4);
    searchRow->addWidget(search_);
    column->addWidget(searchBox);

    auto *line = new CategoryLine([this] { state_->toggleExpanded(); }, body);
    categoryLine_ = line;
    auto *lineRow = new QHBoxLayout(line);
    lineRow->setContentsMargins(28, 0, 10, 0);
    categoryText_ = new ChromeLabel(QString(), 10.5, &TradeDeskPalette::text, line);
    // refresh() passes in a text that is already translated and carries counts, so the label must
    // not look it up again.
    categoryText_->setTranslated(false);
    // The label covers most of the line; letting the mouse through makes a click on the text reach
    // the line and toggle it.
    categoryText_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lineRow->addWidget(categoryText_);
    column->addWidget(line);

    columnHeader_ = new QWidget(body);
    columnHeader_->setFixedHeight(26);
    auto *labels = new QHBoxLayout(columnHeader_);
    labels->setContentsMargins(6, 0, 6, 0);
    labels->setSpacing(0);
    // fitColumns() finds these labels by position: 0 is the ticker, 2 the price and 3 the change.
    // A new label or spacer in front of them would shift what it measures.
    labels->addWidget(new TableLabel(QStringLiteral("代码")), 4);
    labels->addWidget(new TableLabel(QStringLiteral("名称")), 4);
    labels->addWidget(new TableLabel(QStringLiteral("最新价"), true), 3);
    labels->addWidget(new TableLabel(QStringLiteral("涨跌幅"), true), 3);
    column->addWidget(columnHeader_);

    scroll_ = new QScrollArea(body);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_ = new PanelSurface;
    listColumn_ = new QVBoxLayout(list_);
    listColumn_->setContentsMargins(0, 0, 0, 0);
    listColumn_->setSpacing(0);
    // The stretch stays the last item and takes the spare height, so a short list sits at the top.
    // Rows and extras are inserted by index, ahead of it.
    listColumn_->addStretch(1);
    scroll_->setWidget(list_);
    scroll_->viewport()->setAutoFillBackground(false);
    // The viewport is watched, not the panel, because its width also changes when the vertical
    // scroll bar comes or goes.
    scroll_->viewport()->installEventFilter(this);
    // The state is told how many pixels remain below the view: with a maximum of 1000 and a value
    // of 940 it gets 60, and 0 at the very end.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        state_->maybeLoadMore(scroll_->verticalScrollBar()->maximum() - value);
    });
    column->addWidget(scroll_, 1);

    setFramed(new TerminalPanel(body, {}, header));

    // The selection and a first refresh() come before setUp(), so the panel already shows the
    // state as it stands when setting up begins.
    state_->setSelection(inputs_.selectedSymbol, inputs_.onSelectInstrument);
    refresh();
    state_->setUp();
    startFollowing();
}

FullDesktopMarketWatchlist::~FullDesktopMarketWatchlist() = default;

// New inputs affect the flags and actions of the rows, not the tabs, search field or category
// line, so only the rows are refreshed.
void FullDesktopMarketWatchlist::setInputs(MarketWatchlistInputs inputs)
{
    inputs_ = std::move(inputs);
    state_->setSelection(inputs_.selectedSymbol, inputs_.onSelectInstrument);
    refreshRows();
}

// Reads the order from the layout, since the hash has none. The cast yields null for the stretch
// and for extras, which leaves them out.
QList<StockRow *> FullDesktopMarketWatchlist::rows() const
{
    QList<StockRow *> shown;
    for (int i = 0; i < listColumn_->count(); ++i) {
        if (auto *row = qobject_cast<StockRow *>(listColumn_->itemAt(i)->widget()))
            shown.append(row);
    }
    return shown;
}

QString FullDesktopMarketWatchlist::listNotice() const { return notice_; }

void FullDesktopMarketWatchlist::refresh()
{
    tabs_->setTabs(state_->categories(), state_->shownCategory());
    search_->setPlaceholderText(fullDesktopText(QStringLiteral("代码 / 名称")));
    // Set only when it changes: a style sheet set again re-polishes the
    // field and lays the panel out anew, at every quote.
    const QString searchStyle =
        QStringLiteral("QLineEdit { background: transparent; border: 1px solid %1; border-radius: "
                       "5px; padding: 0 6px; color: %2; }")
            .arg(TradeDeskPalette::line(this).name(), TradeDeskPalette::text(this).name());
    if (search_->styleSheet() != searchStyle)
        search_->setStyleSheet(searchStyle);
    // Added only while the field has no action; otherwise each refresh would put one more icon
    // into it.
    if (search_->actions().isEmpty())
        search_->addAction(sharpBoxIcon(Icon::watchlistSearch, TradeDeskPalette::muted(this), 14), QLineEdit::LeadingPosition);
    QString text = fullDesktopText(state_->isFavorites() ? QStringLiteral("自选行情") : QStringLiteral("全部行情"));
    // With 50 quotes loaded out of a total of 300 the line ends in "50 / 300"; with a total of 0
    // it shows just the 50.
    text += QStringLiteral("  ") + QString::number(state_->quotes().size());
    if (state_->total() > 0)
        text += QStringLiteral(" / ") + QString::number(state_->total());
    categoryText_->setSource(text);
    // The member is a plain QWidget pointer because the line's class is local to this file. The
    // constructor stores nothing but a CategoryLine there, and the cast relies on that.
    static_cast<CategoryLine *>(categoryLine_)->setExpanded(state_->expanded());
    columnHeader_->setVisible(state_->expanded());
    scroll_->setVisible(state_->expanded());
    refreshRows();
}

// Brings the list in line with the state in one pass, where at is the layout index of the next
// item. The order is a ring or error box, then the rows, then the no-match notice or the ring for
// further loading.
void FullDesktopMarketWatchlist::refreshRows()
{
    // Extras go first so that the remaining rows start at index 0 and can be compared with their
    // places. Deletion is deferred because the retry button may still be sending the click that
    // led here.
    for (const QPointer<QWidget> &extra : std::as_const(extras_)) {
        if (!extra)
            continue;
        listColumn_->removeWidget(extra);
        extra->hide();
        extra->deleteLater();
    }
    extras_.clear();
    notice_.clear();
    const auto addExtra = [this](QWidget *widget, int index) {
        listColumn_->insertWidget(index, widget, 0, Qt::AlignHCenter);
        extras_.append(widget);
    };
    // The large ring and the error box appear only when no quotes are loaded; with quotes present,
    // the rows stay up during a reload or after an error.
    const bool empty = state_->quotes().isEmpty();
    int at = 0;
    if (state_->loading() && empty)
        addExtra(new ProgressRing({.diameter = 18, .stroke = 2, .color = &TradeDeskPalette::accent}), at++);
    if (state_->error() && empty) {
        notice_ = *state_->error();
        auto *box = new QWidget;
        auto *boxColumn = new QVBoxLayout(box);
        auto *message = new ChromeLabel(*state_->error(), 11, &TradeDeskPalette::muted, box);
        message->setAlignment(Qt::AlignCenter);
        boxColumn->addWidget(message);
        auto *retry = new QPushButton(fullDesktopText(QStringLiteral("重试")), box);
        retry->setObjectName(QStringLiteral("watchlistRetry"));
        retry->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 4px; padding: 3px 14px;"
                                            " background: transparent; color: %2; }")
                                 .arg(TradeDeskPalette::line(this).name(), TradeDeskPalette::accent(this).name()));
        connect(retry, &QPushButton::clicked, this, [this] { state_->loadQuotes(true); });
        boxColumn->addWidget(retry, 0, Qt::AlignHCenter);
        addExtra(box, at++);
    }
    const QList<StockQuote> matching = state_->matchingQuotes();
    QHash<QString, QPointer<StockRow>> kept;
    for (const StockQuote &quote : matching) {
        const InstrumentKey instrument = quote.instrument();
        // With 3 instruments charted another can still be added, with 4 it cannot. A missing
        // selection or chart test simply leaves its flag false.
        const StockRow::Flags flags{
            .selected = inputs_.selectedSymbol && quote.ticker == *inputs_.selectedSymbol,
            .canAddChart = inputs_.chartInstrumentCount < 4,
            .inChart = inputs_.isChartInstrument && inputs_.isChartInstrument(instrument),
            .isFavorite = state_->isFavorite(quote)};
        // Action and instrument are copied into the closure, so a row's click does not depend on
        // inputs_ staying as it is. An unset action makes the click do nothing.
        const auto call = [](const std::function<void(const InstrumentKey &)> &action, InstrumentKey target) {
            return [action, target] {
                if (action)
                    action(target);
            };
        };
        StockRow::Actions actions{call(inputs_.onSelectInstrument, instrument), call(inputs_.onTrade, instrument),
                                  call(inputs_.onAddChart, instrument),
                                  [weak = std::weak_ptr<MarketWatchlistState>(state_), quote] {
                                      if (const auto state = weak.lock())
                                          state->toggleFavorite(quote);
                                  }};
        const QString key = quote.quoteKey();
        StockRow *row = rowsByKey_.value(key);
        if (row)
            row->setQuote(quote, flags, std::move(actions));
        else
            row = new StockRow(quote, flags, std::move(actions));
        // A row already in its place stays there: taking it out and putting
        // it back would lay the whole list out again on every quote.
        QLayoutItem *current = at < listColumn_->count() ? listColumn_->itemAt(at) : nullptr;
        // Places before this index are settled, so a reused row can only sit further down and
        // taking it out does not shift the index. If A, B, C becomes C, A, B, only C moves; A and
        // B are then already in place.
        if (!current || current->widget() != row) {
            listColumn_->removeWidget(row);
            listColumn_->insertWidget(at, row);
        }
        ++at;
        // A newly made widget counts as hidden until it is shown; a reused row skips this.
        if (row->isHidden())
            row->show();
        kept.insert(key, row);
    }
    // Rows whose key no longer matches go only now, after reuse is settled. They are hidden at
    // once, but deleted later, since one of them may be handling the click that caused the
    // refresh.
    for (auto it = rowsByKey_.cbegin(); it != rowsByKey_.cend(); ++it) {
        if (!kept.contains(it.key()) && it.value()) {
            listColumn_->removeWidget(it.value());
            it.value()->hide();
            it.value()->deleteLater();
        }
    }
    rowsByKey_ = kept;
    // Tested against the matching quotes, so a search that finds nothing brings up the notice even
    // when quotes are loaded.
    if (matching.isEmpty() && !state_->loading() && !state_->error()) {
        notice_ = QStringLiteral("没有匹配的证券");
        auto *none = new ChromeLabel(notice_, 11, &TradeDeskPalette::muted);
        none->setAlignment(Qt::AlignCenter);
        none->setFixedHeight(48);
        addExtra(none, at++);
    }
    if (state_->loadingMore())
        addExtra(new ProgressRing({.diameter = 14, .stroke = 2, .color = &TradeDeskPalette::accent}), at++);
    // Needed on each pass, since a longer price or a new row can change the widest need.
    fitColumns();
}

bool FullDesktopMarketWatchlist::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

// Each measured column needs the widest of its header label and its rows: a header of 40 px and
// tickers of 52 and 47 px give 52. The name column is not measured.
void FullDesktopMarketWatchlist::fitColumns()
{
    auto *labels = static_cast<QBoxLayout *>(columnHeader_->layout());
    const auto need = [labels](int column) { return labels->itemAt(column)->widget()->sizeHint().width(); };
    int ticker = need(0);
    int price = need(2);
    int percent = need(3);
    for (const QPointer<StockRow> &row : std::as_const(rowsByKey_)) {
        if (!row)
            continue;
        ticker = std::max(ticker, row->tickerNeed());
        price = std::max(price, row->priceNeed());
        percent = std::max(percent, row->percentNeed());
    }
    const QMargins margins = labels->contentsMargins();
    // The header's side margins are taken off first: a viewport of 300 px with 6 px on each side
    // leaves 288 px to share out.
    const WatchlistColumns columns =
        WatchlistColumns::fit(scroll_->viewport()->width() - margins.left() - margins.right(), ticker, price, percent);
    columns.applyTo(*labels);
    // A second loop is needed because the widths are known only once every row has been measured.
    for (const QPointer<StockRow> &row : std::as_const(rowsByKey_)) {
        if (row)
            row->setColumns(columns);
    }
}

} // namespace tavrin
