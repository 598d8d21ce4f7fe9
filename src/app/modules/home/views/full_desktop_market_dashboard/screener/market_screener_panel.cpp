/*
 * Shows the screener state as a scrolling list of rows under a filter field and a caption row. The
 * state calls back to request a refresh, and the refresh reads the rows, loading flag and error
 * afresh and matches the row widgets to them by ticker. User actions go the other way, from the
 * field, the scroll bar, the retry button and the rows into the state. Row actions are queued, so
 * they run after the row's own event handling is done.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_screener_panel.h"

#include "app/modules/home/views/full_desktop_market_dashboard/chrome/panel_shown_watch.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_screener_row.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_header.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_surface.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_entry_dialog.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/icons/icon_catalogue.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The column captions and their shares of the row.
const QList<std::pair<QString, int>> kColumns{
    {QStringLiteral("代码"), 3},   {QStringLiteral("名称"), 3}, {QStringLiteral("最新价"), 1},
    {QStringLiteral("涨跌额"), 1}, {QStringLiteral("涨跌幅"), 1}, {QStringLiteral("买一"), 1},
    {QStringLiteral("卖一"), 1}};

// The caption row on its own tone.
class ColumnHeader : public QWidget {
public:
    explicit ColumnHeader(QWidget *parent) : QWidget(parent)
    {
        setFixedHeight(31);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 0, 0, 0);
        row->setSpacing(0);
        for (const auto &[caption, share] : kColumns) {
            auto *label = new ChromeLabel(caption, 10, &TradeDeskPalette::muted, this);
            label->setAlignment(Qt::AlignCenter);
            label->setContentsMargins(4, 0, 4, 0);
            // The shares add up to 11. With 330 pixels left beside the margin and the end spacing,
            // the ticker column gets 90 and a price column 30, as far as the labels' own sizes
            // permit.
            row->addWidget(label, share, Qt::AlignVCenter);
        }
        row->addSpacing(28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), FullDesktopPalette::rowAlternate(this));
    }
};

} // namespace

MarketScreenerPanel::MarketScreenerPanel(MarketScreenerInputs inputs, MarketWatchlistServices services,
                                         QWidget *parent)
    : MarketPanelFrame(followsScheme | followsLanguage, parent), inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("marketScreener"));
    // The state follows the quotes while the panel is shown, and the view
    // refreshes only while shown.
    state_ = std::make_shared<MarketScreenerState>(std::move(services), [this] { requestRefresh(); });

    auto *body = new QWidget;
    auto *column = flushColumn(body);
    filter_ = new QLineEdit(body);
    filter_->setObjectName(QStringLiteral("screenerFilter"));
    filter_->setFixedHeight(32);
    filter_->setFont(chromeFont(11));
    filter_->setFrame(false);
    connect(filter_, &QLineEdit::textEdited, this, [this](const QString &text) { state_->setFilter(text); });
    column->addWidget(filter_);
    column->addWidget(new ColumnHeader(body));

    scroll_ = new QScrollArea(body);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_ = new PanelSurface;
    listColumn_ = flushColumn(list_);
    spinner_ = new ProgressRing({.diameter = 18, .stroke = 2, .color = &TradeDeskPalette::accent}, list_);
    listColumn_->addWidget(spinner_, 0, Qt::AlignHCenter);
    retry_ = new QPushButton(list_);
    retry_->setObjectName(QStringLiteral("screenerRetry"));
    retry_->setFlat(true);
    retry_->setCursor(Qt::PointingHandCursor);
    // Starts again from page 1; the button shows only when there are no rows to lose from view.
    connect(retry_, &QPushButton::clicked, this, [this] { state_->load(true); });
    listColumn_->addWidget(retry_, 0, Qt::AlignHCenter);
    listColumn_->addStretch(1);
    scroll_->setWidget(list_);
    scroll_->viewport()->setAutoFillBackground(false);
    // Measures the pixels still hidden below the viewport. The range is watched as well as the
    // value, because added or filtered rows change that distance without any scrolling. A list
    // shorter than the viewport has a distance of 0 and so asks for more until it fills or the
    // pages end.
    const auto nearEnd = [this] {
        const QScrollBar *bar = scroll_->verticalScrollBar();
        state_->maybeLoadMore(bar->maximum() - bar->value());
    };
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, nearEnd);
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, nearEnd);
    column->addWidget(scroll_, 1);

    setFramed(new TerminalPanel(body, QStringLiteral("行情列表")));

    // Given before setup, so that setup finds the configured market and loads it directly instead
    // of loading stock first and switching.
    state_->setSelection({inputs_.marketType, inputs_.symbol}, inputs_.onSelectSymbol);
    restyle();
    refresh();
    state_->setUp();
    // After the refresh-when-shown watch, so that it runs first: shown
    // again, the state catches up and refreshes the panel once.
    new PanelShownWatch(*this, [this](bool shown) { state_->setShown(shown); });
    startFollowing();
}

// The state can outlive the panel while a request holds it, so its callbacks into the panel are
// cut here.
MarketScreenerPanel::~MarketScreenerPanel()
{
    PanelShownWatch::end(*this);
    state_->detachView();
}

void MarketScreenerPanel::setInputs(MarketScreenerInputs inputs)
{
    inputs_ = std::move(inputs);
    state_->setSelection({inputs_.marketType, inputs_.symbol}, inputs_.onSelectSymbol);
    // Needed even when the market stays the same, since the selected mark of the rows comes from
    // the inputs.
    refresh();
}

QString MarketScreenerPanel::listNotice() const
{
    // Asks whether the button would show within the list, so the answer holds even while the panel
    // itself is not on screen. The text is the untranslated one from the state.
    return retry_->isVisibleTo(list_) ? state_->error().value_or(QString()) : QString();
}

// Only on a change of theme: a style sheet parsed again on every refresh of
// the quotes costs more than the refresh.
void MarketScreenerPanel::restyle()
{
    filter_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0 8px; %1 }")
                               .arg(TradeDeskPalette::colorRule(TradeDeskPalette::text(this))));
}

void MarketScreenerPanel::openTrade(const QString &ticker)
{
    startDetached(showFullDesktopOrderEntryDialog(this, {state_->market(), ticker}),
                  QStringLiteral("screener order entry"));
}

// Brings the widgets in line with the state and can run any number of times. Rows are reused by
// ticker, so a live quote updates existing widgets instead of building the list anew.
void MarketScreenerPanel::refresh()
{
    ++refreshes_;
    filter_->setPlaceholderText(fullDesktopText(QStringLiteral("筛选代码 / 名称")));
    // Added once only; without the check each refresh would put another search icon into the
    // field.
    if (filter_->actions().isEmpty())
        filter_->addAction(QIcon(tintedIcon(lineIcon(Icon::search), QSize(14, 14),
                                            TradeDeskPalette::muted(this), devicePixelRatioF())),
                           QLineEdit::LeadingPosition);
    const QList<MarketLiveQuote> shown = state_->shownQuotes();
    // Only an empty list shows the spinner. While a further page loads, the rows already there
    // stay without a sign of it.
    spinner_->setVisible(state_->loading() && shown.isEmpty());
    // An error with rows on view is not shown: a failed later page leaves the list as it is.
    const bool failed = !state_->loading() && state_->error() && shown.isEmpty();
    retry_->setVisible(failed);
    if (failed) {
        retry_->setText(fullDesktopText(*state_->error()));
        retry_->setIcon(sharpBoxIcon(Icon::marketRefresh, TradeDeskPalette::muted(this), 14));
        retry_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 16px; "
                                             "font-size: 11px; %1 }")
                                  .arg(TradeDeskPalette::colorRule(TradeDeskPalette::muted(this))));
    }
    // Rows follow the spinner and the retry button, which stay in place.
    int at = 2;
    shownRows_.clear();
    QHash<QString, QPointer<MarketScreenerRow>> kept;
    // Actions that concern the state hold it weakly, so a row waiting for deletion does not keep
    // it alive.
    const std::weak_ptr<MarketScreenerState> weak = state_;
    for (const MarketLiveQuote &quote : shown) {
        const MarketScreenerRow::Flags flags{.selected = quote.ticker == inputs_.symbol,
                                             .isFavorite = state_->isFavorite(quote.ticker)};
        // Run after the click or the menu has returned: a selection may
        // make the destination build this panel anew, rows and menu with it.
        const auto later = [this](std::function<void()> action) {
            return [this, action = std::move(action)] {
                // The panel is the receiver, so Qt discards a queued action if the panel is
                // destroyed before its turn.
                QMetaObject::invokeMethod(this, action, Qt::QueuedConnection);
            };
        };
        MarketScreenerRow::Actions actions{
            .onSelect = later([weak, ticker = quote.ticker] {
                if (const auto state = weak.lock())
                    state->select(ticker);
            }),
            .onTrade = later([this, ticker = quote.ticker] { openTrade(ticker); }),
            .onToggleFavorite = later([weak, ticker = quote.ticker] {
                if (const auto state = weak.lock())
                    state->toggleFavorite(ticker);
            })};
        // Null for a ticker without a row, and also when the row widget has been deleted, as the
        // hash holds guarded pointers. Both cases build a new row.
        MarketScreenerRow *row = rowsByTicker_.value(quote.ticker);
        if (row) {
            row->setQuote(state_->market(), quote, flags, std::move(actions));
            // Moves a row only when its place is wrong, which spares layout work on plain quote
            // updates. With A, B, C at 2, 3, 4 and B filtered out, C is found at 4 but wanted at
            // 3, so it is moved there; B slides to 4 and is taken out below.
            if (listColumn_->indexOf(row) != at) {
                listColumn_->removeWidget(row);
                listColumn_->insertWidget(at, row);
            }
        } else {
            row = new MarketScreenerRow(state_->market(), quote, flags, std::move(actions));
            listColumn_->insertWidget(at, row);
        }
        ++at;
        // A widget added to a parent that is already visible stays hidden until it is shown.
        row->show();
        shownRows_.append(row);
        kept.insert(quote.ticker, row);
    }
    // Runs after the new order is laid out and removes the rows whose ticker is no longer shown.
    // They are hidden at once, because deleteLater waits for the event loop and the old row would
    // stay visible until then.
    for (auto it = rowsByTicker_.cbegin(); it != rowsByTicker_.cend(); ++it) {
        if (!kept.contains(it.key()) && it.value()) {
            listColumn_->removeWidget(it.value());
            it.value()->hide();
            it.value()->deleteLater();
        }
    }
    rowsByTicker_ = kept;
}

} // namespace tavrin
