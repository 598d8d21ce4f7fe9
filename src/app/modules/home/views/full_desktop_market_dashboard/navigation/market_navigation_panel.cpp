/*
 * Lays out a search field, a header line and a scrolled body, and shows in them what the
 * navigation state says. Typed text, new inputs and row clicks go to the state, whose callback
 * leads to refresh(); that switches the header and builds the whole body anew. The search field
 * lives outside the body, so its text and focus survive each rebuild. Row handlers reach the state
 * through a weak pointer, and an old body is deleted only after the running event has returned.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/navigation/market_navigation_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/market_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/sidebar_section_title.h"
#include "app/modules/home/views/full_desktop_market_dashboard/navigation/navigation_row.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kSearchHeight = 34;

// The sign in front of each market's row.
QString glyphOf(MarketType market)
{
    switch (market) {
    case MarketType::stock:
        return QStringLiteral("\u2197");
    case MarketType::forex:
        return QStringLiteral("\u21C4");
    case MarketType::spot:
        return QStringLiteral("\u25A3");
    case MarketType::crypto:
        return QStringLiteral("\u20BF");
    case MarketType::indices:
        return QStringLiteral("\u2211");
    case MarketType::etf:
        return QStringLiteral("\u25D4");
    // Markets without a sign of their own share this one. An empty glyph would take no room in
    // NavigationRow and shift the title to the left of its neighbours.
    default:
        return QStringLiteral("\u25A4");
    }
}

// Takes the first text that is both present and not empty: name, then symbol, then the fallback.
// An empty name with the symbol "ABC" gives "ABC".
QString subtitleOf(const TickerListItemDTO &row, const QString &fallback)
{
    if (row.name && !row.name->isEmpty())
        return *row.name;
    if (row.symbol && !row.symbol->isEmpty())
        return *row.symbol;
    return fallback;
}

} // namespace

MarketNavigationPanel::MarketNavigationPanel(MarketNavigationInputs inputs, MarketNavigationServices services,
                                             QWidget *parent)
    : QWidget(parent), search_(new QLineEdit), scroll_(new QScrollArea)
{
    setObjectName(QStringLiteral("marketNavigationPanel"));
    state_ = std::make_shared<MarketNavigationState>(std::move(services), [this] { refresh(); });
    state_->setInputs(std::move(inputs));
    auto *content = new QWidget;
    auto *column = flushColumn(content);
    auto *searchBox = new QWidget(content);
    auto *searchColumn = flushColumn(searchBox);
    searchColumn->setContentsMargins(8, 8, 8, 6);
    search_->setObjectName(QStringLiteral("marketNavigationSearch"));
    search_->setFixedHeight(kSearchHeight);
    searchColumn->addWidget(search_);
    column->addWidget(searchBox);
    // The row is built once and only shown or hidden by refresh(); unlike the rows of the body it
    // is not part of rows().
    back_ = new NavigationRow({.glyph = QStringLiteral("\u2190"),
                               .title = QStringLiteral("市场类型"),
                               .titleSize = 10,
                               .mutedTitle = true,
                               .height = 30},
                              [this] { state_->closeFavorites(); }, content);
    back_->setObjectName(QStringLiteral("marketNavigationBack"));
    column->addWidget(back_);
    section_ = new SidebarSectionTitle(QStringLiteral("市场类型"), content);
    column->addWidget(section_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);
    flushColumn(this)->addWidget(new MarketPanel(content, QStringLiteral("市场")));
    // textChanged also fires when code sets the text, so a search started by setText() takes the
    // same path as typing.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) { state_->search(text); });
    restyleSearch();
    state_->setUp();
    // refresh() uses back_, section_ and scroll_, so it comes after all of them are built.
    refresh();
}

MarketNavigationPanel::~MarketNavigationPanel() = default;

// Refreshes by itself, so the selected row follows the new inputs without waiting for the state's
// callback.
void MarketNavigationPanel::setInputs(MarketNavigationInputs inputs)
{
    state_->setInputs(std::move(inputs));
    refresh();
}

// Direct children are enough because rebuildBody() parents every row to the body itself. A notice
// or spinner body holds no rows and gives an empty list, as does a missing body.
QList<NavigationRow *> MarketNavigationPanel::rows() const
{
    return body_ ? body_->findChildren<NavigationRow *>(Qt::FindDirectChildrenOnly) : QList<NavigationRow *>();
}

void MarketNavigationPanel::changeEvent(QEvent *event)
{
    // A change event can arrive before the constructor has made the state; it is skipped then, and
    // the constructor styles the field itself. The body needs no rebuild here, since each row
    // repaints on its own change events.
    if (state_ && (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)) {
        restyleSearch();
        update();
    }
    QWidget::changeEvent(event);
}

void MarketNavigationPanel::restyleSearch()
{
    search_->setPlaceholderText(fullDesktopText(QStringLiteral("代码 / 名称 / ISIN")));
    search_->setFont(chromeFont(11));
    // The sheet holds the colours as fixed text, so it has to be put together again whenever the
    // palette changes.
    const QString sheet = QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 5px; "
                                         "padding: 0 6px; color: %3; } QLineEdit:focus { border-color: %4; }")
                              .arg(FullDesktopPalette::raised(this).name(), TradeDeskPalette::line(this).name(),
                                   TradeDeskPalette::text(this).name(), TradeDeskPalette::accent(this).name());
    // Setting a sheet polishes the field again even when the text is the same, so a mere language
    // change skips it.
    if (search_->styleSheet() != sheet)
        search_->setStyleSheet(sheet);
    // One magnifier for the field's life, only repainted: taking the action
    // away deletes the button the field shows it in, and a restyle runs
    // inside Qt's pass over every widget, which would then meet it deleted.
    if (!magnifier_)
        magnifier_ = search_->addAction(QIcon(), QLineEdit::LeadingPosition);
    magnifier_->setIcon(sharpBoxIcon(Icon::marketNavigationSearch, TradeDeskPalette::muted(this), 16));
}

// The back row and the section title take turns in the same place: exactly one of them is visible,
// depending on whether the favourites are open.
void MarketNavigationPanel::refresh()
{
    back_->setVisible(state_->showFavorites());
    section_->setVisible(!state_->showFavorites());
    rebuildBody();
}

// Returned without a parent; rebuildBody() hands it to the scroll area, which then owns it. The
// equal stretches above and below keep the text in the middle.
QWidget *MarketNavigationPanel::notice(const QString &source)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    auto *label = new ChromeLabel(source, 11, &TradeDeskPalette::muted, box);
    label->setObjectName(QStringLiteral("marketNavigationNotice"));
    label->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(label);
    column->addStretch(1);
    return box;
}

QWidget *MarketNavigationPanel::spinner()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->addWidget(new ProgressRing({.diameter = 16, .stroke = 2, .color = &TradeDeskPalette::accent}, box), 0,
                      Qt::AlignCenter);
    return box;
}

void MarketNavigationPanel::rebuildBody()
{
    using Body = MarketNavigationState::Body;
    const Body shown = state_->body();
    const MarketNavigationInputs &inputs = state_->inputs();
    QWidget *next = nullptr;
    // A notice wins over whatever body the state names; spinners come next, and rows are built
    // only when neither applies.
    if (const std::optional<QString> text = state_->notice()) {
        next = notice(*text);
    } else if (shown == Body::searchSpinner || shown == Body::favoritesSpinner || shown == Body::marketsSpinner) {
        next = spinner();
    } else {
        next = new QWidget;
        auto *column = flushColumn(next);
        // Hands the row back so that the favourites branch can add its star.
        const auto add = [&](NavigationRowLook look, std::function<void()> onClick) {
            auto *row = new NavigationRow(std::move(look), std::move(onClick), next);
            column->addWidget(row);
            return row;
        };
        // Handlers hold the state weakly, so a row waiting for deletion does not keep it alive.
        // While an action runs, the locked pointer does keep it, even if the action leads to the
        // panel being destroyed.
        const std::weak_ptr<MarketNavigationState> weak = state_;
        const auto act = [weak](auto action) {
            return [weak, action] {
                if (const auto state = weak.lock())
                    action(*state);
            };
        };
        if (shown == Body::markets) {
            add({.glyph = QStringLiteral("\u2605"), .title = QStringLiteral("自选"), .chevron = true},
                act([](MarketNavigationState &state) { state.openFavorites(); }));
            for (const MarketNavigationEntry &entry : state_->markets()) {
                const bool selected = entry.market == inputs.marketType;
                // The handler copies the market value, because the entry is only a reference into
                // the state's list and the row outlives this loop.
                add({.glyph = glyphOf(entry.market), .title = entry.label, .chevron = true, .selected = selected,
                     .accent = selected},
                    act([market = entry.market](MarketNavigationState &state) { state.chooseMarket(market); }));
            }
        } else {
            const bool favourites = shown == Body::favorites;
            for (const TickerListItemDTO &item : state_->shownRows()) {
                const QString ticker = item.ticker.value_or(QString());
                const MarketType market = *channelOf(item.market);
                // A row without a ticker shows a dash and is never selected. The explicit check
                // matters when the current symbol is empty too: the two empty strings would
                // otherwise match.
                NavigationRowLook look{.title = ticker.isEmpty() ? QStringLiteral("\u2014") : ticker,
                                       .translateTitle = false,
                                       .titleSize = 11,
                                       .boldTitle = true,
                                       .selected = !ticker.isEmpty() && ticker == inputs.symbol,
                                       .rule = false,
                                       .height = favourites ? 48 : 40};
                // Favourites come from all markets, so each row names its market in the badge and
                // falls back to the market's key as subtitle. A search result without name or
                // symbol gets an empty subtitle, which makes NavigationRow centre the ticker on a
                // single line.
                if (favourites) {
                    look.glyph = QStringLiteral("\u2605");
                    look.accent = true;
                    look.subtitle = subtitleOf(item, wireKey(market));
                    look.badge = MarketNavigationState::labelOf(market);
                } else {
                    look.subtitle = subtitleOf(item, QString());
                }
                // The item is captured by value: choosing or removing it may change the list that
                // the loop's reference points into.
                NavigationRow *row = add(look, act([item](MarketNavigationState &state) { state.chooseRow(item); }));
                if (favourites)
                    row->addStar(act([item](MarketNavigationState &state) { state.removeFavorite(item); }));
            }
        }
        // Takes up the spare height, so that a few rows stay at the top instead of spreading out.
        column->addStretch(1);
    }
    // A row's click can land here: the old rows go once it has returned.
    if (QWidget *old = scroll_->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    scroll_->setWidget(next);
    // The scroll area fills what it holds; the panel's surface shows through.
    next->setAutoFillBackground(false);
    // From here rows() sees only the new body, even while the old one still waits for its
    // deletion.
    body_ = next;
}

} // namespace tavrin
