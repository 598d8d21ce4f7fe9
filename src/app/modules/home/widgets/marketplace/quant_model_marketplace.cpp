/*
 * Shows the marketplace catalogue as page 0 of a stack, with a sample model's page and one
 * community page placed beside it when opened. User input changes the criteria or the search text
 * and ends in a search on the store; the store's notifications come back through storeChanged() to
 * follow(), which turns listings into cards, counts and the status row. eachModel() and follow()
 * keep built models and cards in a memory the host may share, so unchanged listings are not built
 * again. view_ names the open community view and decides which page is in front. Work on the store
 * runs in detached coroutines that check that the page still lives before touching it after a
 * wait.
 */
#include "app/modules/home/widgets/marketplace/quant_model_marketplace.h"

#include "app/config/app_config.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_empty_strategies.h"
#include "app/modules/home/widgets/marketplace/market_banded_scroll_bar.h"
#include "app/modules/home/widgets/marketplace/market_card_grid.h"
#include "app/modules/home/widgets/marketplace/market_catalogue_layout.h"
#include "app/modules/home/widgets/marketplace/market_detail_type.h"
#include "app/modules/home/widgets/marketplace/market_model_card.h"
#include "app/modules/home/widgets/marketplace/market_notices.h"
#include "app/modules/home/widgets/marketplace/market_publish_dialog.h"
#include "app/modules/home/widgets/marketplace/market_wave_band.h"
#include "app/modules/home/widgets/marketplace/model_detail_blocks.h"
#include "app/modules/home/widgets/marketplace/quant_marketplace_community.h"
#include "app/modules/home/widgets/marketplace/quant_model_detail.h"
#include "app/modules/home/workbench/marketplace/marketplace_display.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/font_readiness.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QAction>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <QSet>

namespace tavrin {

namespace {

// How long typing must pause before a search is sent; searchChanged() starts this wait again at
// every edit.
constexpr auto searchDelay = std::chrono::milliseconds(300);

// Awaits work whose failure is reported elsewhere. The task is taken by value, so this coroutine's
// frame owns it until it ends, and no exception reaches the detached caller.
QCoro::Task<void> quietly(QCoro::Task<void> work)
{
    try {
        co_await std::move(work);
    } catch (...) {
        // The store keeps its own error, which the status row shows.
    }
}

// The colour is fixed as a number when the label is made and does not follow the palette
// afterwards, which is one reason a scheme change builds the pages again.
FinancialText *pageText(const QString &text, int size, int weight, const QColor &color, QWidget *parent = nullptr)
{
    TextStyle style;
    style.fontSize = size;
    style.fontWeight = weight;
    style.color = color.rgba();
    style.height = 1.3;
    auto *label = new FinancialText(text, {.style = style}, parent);
    label->setFont(quantWorkbenchFont(size, weight));
    return label;
}

// The key becomes the object name. The text as passed in is kept in the sourceText property, apart
// from whatever the button displays.
QPushButton *pageButton(const QString &text, bool primary, const QString &key, QWidget *parent)
{
    QPushButton *button = quantWorkbenchButton(text, primary ? QStringLiteral("filled") : QStringLiteral("outlined"), parent);
    button->setObjectName(key);
    button->setProperty("sourceText", text);
    return button;
}

} // namespace

// memory_ is initialised from options_, so options_ has to be declared before it in the class.
// Without a memory from the host the page makes its own, and what it keeps then ends with the
// page; a shared one lets a later page reuse the models and cards.
QuantModelMarketplace::QuantModelMarketplace(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)), memory_(options_.memory ? options_.memory : std::make_shared<MarketCatalogueMemory>())
{
    setObjectName(QStringLiteral("quant-model-marketplace"));
    memory_->keepFor(fullDesktopText(QStringLiteral("免费")));
    // Set before buildPages(), which reads view_ at its end and opens the community page at once
    // when there is one.
    if (options_.publishRequests > 0)
        view_ = QStringLiteral("mine");
    pages_ = new QStackedWidget(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pages_);

    // The widgets have to exist before the store is watched, since a notification leads to
    // follow(), and that writes to the grid, the counters and the status row.
    buildPages();
    if (options_.store)
        storeWatch_ = options_.store->subscribe([this] { storeChanged(); });
    // Shows what the store already holds without waiting for the first search, which starts a turn
    // later.
    follow();
    // The other half of storeChanged(): notifications that came while another page was in front
    // left followPending_ set, and the cards catch up here when page 0 returns.
    connect(pages_, &QStackedWidget::currentChanged, this, [this](int index) {
        if (index == 0 && followPending_)
            follow();
    });
    // Deferred so that the host's renewStore, which refreshMarket() calls first, does not run
    // while this object is still being constructed.
    firstFrame_ = Clock::current().singleShot(std::chrono::milliseconds(0), [this] { refreshMarket(); });
}

QuantModelMarketplace::~QuantModelMarketplace() = default;

// Makes the catalogue page and sets the member pointers to its parts. The stack must be empty on
// entry, as in the constructor and after the clearing loop of rebuildPages(). The criteria and
// view_ are read here, not reset, so a rebuild shows the same choices.
void QuantModelMarketplace::buildPages()
{
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("quant-marketplace-scroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBar(new MarketBandedScrollBar(Qt::Vertical));
    // The frame first, each part then made in its place: a finished tree
    // moved into the scroll area, the scope and the stack took the sheet
    // and the fonts anew at each move, about 20 % of a section switch.
    auto *content = new QWidget;
    scroll_->setWidget(content);
    // The first page added, hence index 0. storeChanged(), closeCommunity(), closeModel() and
    // startOver() all rely on that number for the catalogue, so no other page may be inserted
    // before it.
    pages_->addWidget(new QuantWorkbenchScope(scroll_, this));
    columns_ = new QBoxLayout(QBoxLayout::LeftToRight, content);
    columns_->setContentsMargins(18, 18, 18, 18);
    columns_->setSpacing(MarketCatalogueLayout::sidebarGap);

    auto *main = new QWidget(content);
    auto *column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(buildHead());
    column->addWidget(buildActions());
    statusRow_ = marketRow(main);
    spinner_ = new QProgressBar(statusRow_);
    // A range from 0 to 0 turns a progress bar into a busy indicator; a search has no known length
    // to show.
    static_cast<QProgressBar *>(spinner_)->setRange(0, 0);
    spinner_->setFixedSize(60, 6);
    statusText_ = pageText(QString(), 12, 400, FullDesktopPalette::muted(this), statusRow_);
    statusText_->setWordWrap(false);
    retry_ = pageButton(QStringLiteral("重试"), false, QStringLiteral("marketplace-retry"), statusRow_);
    connect(retry_, &QPushButton::clicked, this, [this] { refreshMarket(); });
    statusRow_->layout()->addWidget(spinner_);
    statusRow_->layout()->addWidget(statusText_);
    statusRow_->layout()->addWidget(retry_);
    static_cast<QHBoxLayout *>(statusRow_->layout())->addStretch(1);
    column->addWidget(statusRow_);
    filters_ = new QWidget(main);
    // rebuildFilters() empties and refills this layout but does not create it, so it has to be
    // here before the first call. The grid layout of the sort bar below is there for the same
    // reason.
    new QHBoxLayout(filters_);
    // The chips keep one row: those that do not fit are reached by scrolling sideways, and the
    // fixed height leaves room for chips at least 30 high.
    auto *filterScroll = new QScrollArea(main);
    filterScroll->setObjectName(QStringLiteral("marketplace-filters"));
    filterScroll->setWidget(filters_);
    filterScroll->setWidgetResizable(true);
    filterScroll->setFrameShape(QFrame::NoFrame);
    filterScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    filterScroll->setFixedHeight(40);
    column->addWidget(filterScroll);
    sortBar_ = new QWidget(main);
    new QGridLayout(sortBar_);
    // One sheet for the bar, parsed once: its tabs choose their look by property.
    sortBar_->setStyleSheet(QStringLiteral("QPushButton[marketSort=\"plain\"], QPushButton[marketSort=\"selected\"] { border: none; border-bottom: 2px solid transparent; color: %1;"
                                           " font-size: 12px; font-weight: 400; padding: 6px 2px; }"
                                           " QPushButton[marketSort=\"selected\"] { border-bottom: 2px solid %2; color: %3; font-weight: 700; }")
                                .arg(cssColour(FullDesktopPalette::muted(this)), cssColour(FullDesktopPalette::blue(this)),
                                     cssColour(FullDesktopPalette::text(this))));
    column->addWidget(sortBar_);
    // The grid knows cards and ids, not the store or the pages. Its details action travels as a
    // view name, so id abc becomes detail:abc, which openCommunity() takes apart again.
    grid_ = new MarketCardGrid({.toggleFavorite = [this](const QString &id) { toggleFavorite(id); },
                                .showDetails = [this](const QString &id) { openCommunity(QStringLiteral("detail:") + id); },
                                .acquire = [this](const QString &id) { acquire(id); },
                                .openModel = [this](const QString &id) { openModel(id); }},
                               main);
    grid_->setObjectName(QStringLiteral("marketplace-grid"));
    grid_->setAccessibleName(fullDesktopText(QStringLiteral("模型市场")));
    column->addWidget(grid_);

    empty_ = new QWidget(main);
    empty_->setObjectName(QStringLiteral("marketplace-empty"));
    auto *emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setContentsMargins(0, 32, 0, 32);
    emptyColumn->setSpacing(8);
    // The weight also picks the colour: 600 is the title in the text colour, 400 the hint in the
    // muted one.
    for (auto [text, size, weight] : {std::tuple{"没有找到匹配的模型", 14, 600}, std::tuple{"试试其他关键词或清除筛选条件", 12, 400}}) {
        FinancialText *label = pageText(QString::fromUtf8(text), size, weight,
                                        weight == 600 ? FullDesktopPalette::text(this) : FullDesktopPalette::muted(this), empty_);
        label->setAlignment(Qt::AlignCenter);
        emptyColumn->addWidget(label);
    }
    QPushButton *clear = pageButton(QStringLiteral("清除筛选"), false, QStringLiteral("marketplace-clear-filters"), empty_);
    // The search text is cleared inside the change so that the query sent right after it reads the
    // empty field. Clearing from code does not emit textEdited, so no second, delayed search is
    // started.
    connect(clear, &QPushButton::clicked, this, [this] {
        criteriaChanged([this] {
            criteria_.clearFilters();
            search_->clear();
        });
    });
    emptyColumn->addWidget(clear, 0, Qt::AlignHCenter);
    column->addWidget(empty_);
    loadMore_ = pageButton(QStringLiteral("加载更多"), false, QStringLiteral("marketplace-load-more"), main);
    connect(loadMore_, &QPushButton::clicked, this, [this] { refreshMarket(true); });
    column->addWidget(loadMore_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    columns_->addWidget(main, 1);
    // Made after the main column and added behind it; when relayout() turns the direction to
    // top-to-bottom the sidebar therefore lands below the cards.
    sidebar_ = buildSidebar();
    columns_->addWidget(sidebar_, 0, Qt::AlignTop);
    if (view_ && !communityPage_)
        showCommunity(true);

    // Both bars come last because they only fill containers made above; later changes of the
    // criteria call the same two methods without touching the rest of the page.
    rebuildFilters();
    rebuildSortBar();
}

// The page's texts, colours and style sheets are taken from the scheme and
// language in force when it is built: a change of either builds it again,
// keeping the criteria, the view and the search text.
void QuantModelMarketplace::rebuildPages()
{
    // Read first, because the field is deleted with the catalogue page further down.
    const QString searched = search_ ? search_->text() : QString();
    // The model detail page follows the change itself and keeps its choices.
    if (modelDetail_)
        pages_->removeWidget(modelDetail_);
    // The community page rebuilds itself and keeps its state.
    if (communityPage_)
        pages_->removeWidget(communityPage_);
    // Deletes whatever is left in the stack. The two pages taken out above are spared because
    // removeWidget() takes a page off the stack without deleting it.
    while (pages_->count() > 0) {
        QWidget *page = pages_->widget(0);
        pages_->removeWidget(page);
        delete page;
    }
    // eachModel() compares listing, author and scheme but not the language, so after a change of
    // language it would go on handing out the models it kept. Dropping them makes follow() build
    // new ones.
    memory_->forget();
    buildPages();
    {
        const QSignalBlocker quiet(search_);
        search_->setText(searched);
    }
    // The two pages go back in behind the new catalogue, which is index 0 again. view_ decides
    // what is in front: with a view open it is the community page, even if a model is open too;
    // without one it is the model's page, if there is one; otherwise the catalogue stays.
    if (modelDetail_) {
        pages_->addWidget(modelDetail_);
        if (!view_)
            pages_->setCurrentWidget(modelDetail_);
    }
    if (communityPage_) {
        pages_->addWidget(communityPage_);
        if (view_)
            pages_->setCurrentWidget(communityPage_);
    }
    // The new widgets have neither cards nor sizes yet. The window's size has not changed, so no
    // resize event would come to set them.
    follow();
    relayout();
}

// Makes the title, search field, counters and main buttons. The counters start at 0 and are filled
// by follow(); the field's width and the visibility of the counters are left to relayout(), which
// knows the width of the column.
QWidget *QuantModelMarketplace::buildHead()
{
    head_ = new QWidget;
    head_->setObjectName(QStringLiteral("marketplace-head"));
    // Not part of the column's layout: it lies behind the head's contents, relayout() places it by
    // hand, and lower() below keeps it under the texts and buttons.
    wave_ = new MarketWaveBand(head_);
    auto *column = new QVBoxLayout(head_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(pageText(QStringLiteral("模型市场"), 24, 700, FullDesktopPalette::text(this)));
    column->addWidget(pageText(QStringLiteral("发现、回测并部署量化模型。创建、发布你的策略，让创意创造价值。"), 13, 400,
                               FullDesktopPalette::muted(this)));
    QWidget *searchRow = marketRow(head_, 16);
    search_ = new QLineEdit(searchRow);
    search_->setObjectName(QStringLiteral("marketplace-search"));
    search_->setFixedHeight(42);
    search_->setPlaceholderText(fullDesktopText(QStringLiteral("搜索模型、创作者、标签（如 Momentum、RSI、美股）…")));
    QAction *clear = search_->addAction(quantDashboardIcon(Icon::dashboardRemove, FullDesktopPalette::muted(this), 14),
                                        QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("marketplace-search-clear"));
    clear->setToolTip(fullDesktopText(QStringLiteral("清除搜索")));
    clear->setVisible(false);
    // Goes through criteriaChanged() rather than searchChanged(), so the full catalogue is asked
    // for at once instead of after the typing delay.
    connect(clear, &QAction::triggered, this, [this] { criteriaChanged([this] { search_->clear(); }); });
    // textEdited comes from the user's typing alone and starts the delayed search. textChanged,
    // connected below, also reports changes made by code, such as a reset, and therefore updates
    // just the clear icon.
    connect(search_, &QLineEdit::textEdited, this, [this, clear] {
        clear->setVisible(!search_->text().isEmpty());
        searchChanged();
    });
    connect(search_, &QLineEdit::textChanged, this, [clear](const QString &text) { clear->setVisible(!text.isEmpty()); });
    searchRow->layout()->addWidget(search_);
    statistics_ = marketRow(searchRow, 18);
    statistics_->setObjectName(QStringLiteral("marketplace-statistics"));
    // The second value is the address of a member pointer, so the loop both builds a counter and
    // stores its label where follow() later finds it.
    for (auto [label, target] : {std::pair{"模型", &modelCount_}, std::pair{"创作者", &authorCount_}, std::pair{"安装量", &installCount_}}) {
        auto *stat = new QWidget(statistics_);
        auto *stack = new QVBoxLayout(stat);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        *target = pageText(QStringLiteral("0"), 16, 700, FullDesktopPalette::text(this), stat);
        stack->addWidget(*target);
        stack->addWidget(pageText(QString::fromUtf8(label), 11, 400, FullDesktopPalette::muted(this), stat));
        statistics_->layout()->addWidget(stat);
    }
    searchRow->layout()->addWidget(statistics_);
    static_cast<QHBoxLayout *>(searchRow->layout())->addStretch(1);
    column->addWidget(searchRow);
    auto *disclaimer = new QuantMarketplaceDisclaimer(true, head_);
    column->addWidget(disclaimer);
    QWidget *buttons = marketRow(head_);
    QPushButton *publish = pageButton(QStringLiteral("发布模型"), true, QStringLiteral("marketplace-publish"), buttons);
    publish->setIcon(quantDashboardIcon(Icon::plus, Qt::white, 14));
    // The host's hook may be absent, in which case the click does nothing. The publication
    // outlives this handler, so it is started detached.
    connect(publish, &QPushButton::clicked, this, [this] {
        if (options_.onPublish)
            startDetached(quietly(options_.onPublish()), QStringLiteral("a marketplace publication"));
    });
    QPushButton *discord = pageButton(QStringLiteral("加入 Discord 社群"), false, QStringLiteral("marketplace-discord"), buttons);
    connect(discord, &QPushButton::clicked, this, [this] { joinDiscord(); });
    buttons->layout()->addWidget(publish);
    buttons->layout()->addWidget(discord);
    static_cast<QHBoxLayout *>(buttons->layout())->addStretch(1);
    column->addWidget(buttons);
    wave_->lower();
    return head_;
}

QWidget *QuantModelMarketplace::buildActions()
{
    QWidget *actions = marketRow(nullptr);
    QPushButton *refresh = pageButton(QStringLiteral("刷新"), false, QStringLiteral("marketplace-refresh"), actions);
    // Clicks are ignored while a search is running. With no store at all the click still goes
    // through, because refreshMarket() asks the host for a new store before it looks for one.
    connect(refresh, &QPushButton::clicked, this, [this] {
        if (!options_.store || !options_.store->loading())
            refreshMarket();
    });
    actions->layout()->addWidget(refresh);
    for (auto [text, view] : {std::pair{"我的发布", "mine"}, std::pair{"已获取", "acquired"}, std::pair{"关注动态", "following"}}) {
        QPushButton *button = pageButton(QString::fromUtf8(text), false, QStringLiteral("marketplace-view-") + QLatin1String(view), actions);
        connect(button, &QPushButton::clicked, this, [this, view = QString::fromLatin1(view)] { openCommunity(view); });
        actions->layout()->addWidget(button);
    }
    static_cast<QHBoxLayout *>(actions->layout())->addStretch(1);
    return actions;
}

// The chips take their look from the criteria when they are made and are not updated afterwards,
// so any change of the criteria or the markets has to end in a call to this method.
void QuantModelMarketplace::rebuildFilters()
{
    QLayout *layout = filters_->layout();
    // takeAt() returns null once the layout is empty, which ends the loop. The stretch at the end
    // is an item without a widget, and deleting its null widget does nothing. Widget and item are
    // deleted apart because the layout item does not own the widget.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Makes one chip. The filled look is kept for the selected featured chip; any other selected
    // chip shows its state by being checked. The change passed in edits the criteria and nothing
    // more, since criteriaChanged() does the rebuilding and the search.
    const auto chip = [this, layout](const QString &text, const QString &key, bool selected, std::function<void()> change) {
        QPushButton *button = pageButton(text, selected && key == u"marketplace-featured", key, filters_);
        button->setCheckable(true);
        button->setChecked(selected);
        button->setMinimumHeight(30);
        connect(button, &QPushButton::clicked, this, [this, change = std::move(change)] { criteriaChanged(change); });
        layout->addWidget(button);
    };
    chip(QStringLiteral("精选推荐"), QStringLiteral("marketplace-featured"), criteria_.featured(), [this] { criteria_.chooseFeatured(); });
    // The object name holds the position in categories(), marketplace-category-0 being the first,
    // so reordering that list renames the chips. The asset chips below are named by their key
    // instead.
    for (qsizetype i = 0; i < MarketCatalogueCriteria::categories().size(); ++i) {
        const QString category = MarketCatalogueCriteria::categories()[i];
        chip(category, QStringLiteral("marketplace-category-%1").arg(i), criteria_.category() == category,
             [this, category] { criteria_.chooseCategory(category); });
    }
    // An asset is toggled, so a second click takes it off again, while a category is chosen. The
    // list depends on the host's markets, which is why setMarkets() rebuilds the chips.
    for (const MarketAssetChip &asset : MarketCatalogueCriteria::assets(options_.markets)) {
        chip(asset.text, QStringLiteral("marketplace-market-") + asset.key, criteria_.asset() == asset.key,
             [this, key = asset.key] { criteria_.toggleAsset(key); });
    }
    // Favourites are a category like the others. toggleFavoriteTask() compares with the same
    // constant to know that a changed heart also changes the list.
    chip(MarketCatalogueCriteria::favoritesCategory, QStringLiteral("marketplace-favorites"),
         criteria_.category() == MarketCatalogueCriteria::favoritesCategory,
         [this] { criteria_.chooseCategory(MarketCatalogueCriteria::favoritesCategory); });
    static_cast<QHBoxLayout *>(layout)->addStretch(1);
}

// Builds the sort tabs and the period menu anew. It runs after a change of the criteria, after a
// choice of period, and from relayout() when the bar has to switch between one and two rows.
void QuantModelMarketplace::rebuildSortBar()
{
    auto *layout = static_cast<QGridLayout *>(sortBar_->layout());
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(18);
    QWidget *tabs = marketRow(sortBar_, 18);
    for (qsizetype i = 0; i < MarketCatalogueCriteria::sorts().size(); ++i) {
        const QString sort = MarketCatalogueCriteria::sorts()[i];
        const bool selected = criteria_.sort() == sort;
        auto *tab = new QPushButton(fullDesktopText(sort), tabs);
        tab->setObjectName(QStringLiteral("marketplace-sort-%1").arg(i));
        tab->setProperty("sourceText", sort);
        tab->setFlat(true);
        tab->setCursor(Qt::PointingHandCursor);
        // The bar's style sheet selects on this property. Qt does not look at such a selector
        // again when the property changes on a styled widget, so a new selection gets new tabs
        // rather than a changed property.
        tab->setProperty("marketSort", selected ? QStringLiteral("selected") : QStringLiteral("plain"));
        connect(tab, &QPushButton::clicked, this, [this, sort] { criteriaChanged([this, sort] { criteria_.chooseSort(sort); }); });
        tabs->layout()->addWidget(tab);
    }
    static_cast<QHBoxLayout *>(tabs->layout())->addStretch(1);
    QWidget *period = marketRow(sortBar_, 8);
    period->layout()->addWidget(pageText(QStringLiteral("曲线周期"), 11, 400, FullDesktopPalette::muted(this), period));
    auto *menuButton = new QPushButton(criteria_.period(), period);
    menuButton->setObjectName(QStringLiteral("marketplace-period"));
    menuButton->setToolTip(fullDesktopText(QStringLiteral("曲线周期")));
    menuButton->setProperty("quantRole", QStringLiteral("outlined"));
    menuButton->setFixedHeight(28);
    // The down arrow after the period: the style's own menu indicator sits
    // at the bottom corner of a button this short and hides its lower edge.
    menuButton->setStyleSheet(QStringLiteral("QPushButton { padding-top: 0px; padding-bottom: 0px; }"
                                             " QPushButton::menu-indicator { image: none; width: 0px; }"));
    menuButton->setIcon(boxIcon(Icon::expandMore, QuantWorkbenchPalette::of(this).accent, 14));
    // A push button draws its icon ahead of the text; the reversed direction is what puts the
    // arrow behind it.
    menuButton->setLayoutDirection(Qt::RightToLeft);
    auto *menu = new QMenu(menuButton);
    for (const QString &choice : MarketCatalogueCriteria::periods()) {
        // A period changes the criteria and the button's text but, unlike a sort, does not pass
        // through criteriaChanged(): no search is sent, and a typed search still waiting keeps its
        // timer.
        menu->addAction(choice, this, [this, choice] {
            criteria_.choosePeriod(choice);
            rebuildSortBar();
        });
    }
    menuButton->setMenu(menu);
    period->layout()->addWidget(menuButton);
    // 36 is the page's left and right margin of 18 each, so a page 1000 wide asks for the column
    // of 964. relayout() has to use the same sum, as it compares its answer with the sortInOneRow_
    // kept here.
    const bool oneRow = MarketCatalogueLayout::sortInOneRow(MarketCatalogueLayout::mainColumnWidth(width() - 36));
    sortInOneRow_ = oneRow;
    layout->addWidget(tabs, 0, 0);
    if (oneRow)
        layout->addWidget(period, 0, 1, Qt::AlignRight);
    else
        layout->addWidget(period, 1, 0, Qt::AlignLeft);
}

QWidget *QuantModelMarketplace::buildSidebar()
{
    auto *sidebar = new QWidget;
    sidebar->setObjectName(QStringLiteral("marketplace-sidebar"));
    sidebar->setFixedWidth(MarketCatalogueLayout::sidebarWidth);
    // One sheet for the side cards and their links, parsed once.
    sidebar->setStyleSheet(QStringLiteral("#marketplace-side-card { background: %1; border: 1px solid %2; border-radius: 8px; }"
                                          " QPushButton[marketResource=\"true\"] { text-align: left; border: none; color: %3; font-size: 11px; padding: 4px 0; }")
                               .arg(cssColour(FullDesktopPalette::panel(this)), cssColour(FullDesktopPalette::line(this)),
                                    cssColour(FullDesktopPalette::text(this))));
    auto *column = new QVBoxLayout(sidebar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // Adds a titled card to the sidebar and returns its inner layout for the caller to fill. The
    // object name is shared by all the cards on purpose: the sheet above finds them by it.
    const auto card = [this, sidebar, column](const QString &title) {
        auto *box = new QFrame(sidebar);
        box->setObjectName(QStringLiteral("marketplace-side-card"));
        auto *inner = new QVBoxLayout(box);
        inner->setContentsMargins(14, 14, 14, 14);
        inner->setSpacing(10);
        inner->addWidget(pageText(title, 13, 700, FullDesktopPalette::text(this), box));
        column->addWidget(box);
        return inner;
    };
    QVBoxLayout *create = card(QStringLiteral("创建与发布"));
    const char *steps[][2] = {{"构建模型", "编写代码或使用无代码构建器"}, {"回测与优化", "验证策略表现与风险"},
                              {"发布到模型市场", "完善作品介绍、预览并提交审核"}};
    for (int i = 0; i < 3; ++i) {
        QWidget *step = marketRow(nullptr, 10);
        step->layout()->addWidget(pageText(QString::number(i + 1), 12, 700, FullDesktopPalette::blue(this), step));
        auto *texts = new QWidget(step);
        auto *stack = new QVBoxLayout(texts);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(2);
        stack->addWidget(pageText(QString::fromUtf8(steps[i][0]), 12, 600, FullDesktopPalette::text(this), texts));
        FinancialText *detail = pageText(QString::fromUtf8(steps[i][1]), 11, 400, FullDesktopPalette::muted(this), texts);
        detail->setWordWrap(true);
        stack->addWidget(detail);
        static_cast<QHBoxLayout *>(step->layout())->addWidget(texts, 1);
        create->addWidget(step);
    }
    QPushButton *start = pageButton(QStringLiteral("开始创建"), true, QStringLiteral("marketplace-start-create"), nullptr);
    connect(start, &QPushButton::clicked, this, [this] {
        if (options_.onCreate)
            options_.onCreate();
    });
    create->addWidget(start);

    QVBoxLayout *types = card(QStringLiteral("模型类型"));
    // The titles are more than labels: for the first three rows the title itself is handed to the
    // criteria as the category, so rewording one changes what is searched for.
    const char *typeRows[][2] = {{"代码模型", "使用 Python SDK 完整掌控模型"}, {"无代码模型", "通过可视化策略构建器创建"},
                                 {"信号模型", "提供交易信号，无需源代码"}, {"策略模板", "可复用的策略模板"}};
    for (int i = 0; i < 4; ++i) {
        const QString title = QString::fromUtf8(typeRows[i][0]);
        auto *button = new QPushButton;
        button->setObjectName(QStringLiteral("marketplace-type-%1").arg(i));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        auto *stack = new QVBoxLayout(button);
        stack->setContentsMargins(0, 2, 0, 2);
        stack->setSpacing(2);
        stack->addWidget(pageText(title, 12, 600, FullDesktopPalette::text(this), button));
        stack->addWidget(pageText(QString::fromUtf8(typeRows[i][1]), 11, 400, FullDesktopPalette::muted(this), button));
        // A push button takes its size hint from its own text, which is empty here, and not from
        // the layout inside it. Without this minimum the two lines would be cut.
        button->setMinimumHeight(40);
        // The fourth row, index 3, filters nothing and opens the host's creation flow instead. The
        // other rows act like a category chip.
        connect(button, &QPushButton::clicked, this, [this, i, title] {
            if (i == 3) {
                if (options_.onCreate)
                    options_.onCreate();
                return;
            }
            criteriaChanged([this, title] { criteria_.chooseCategory(title); });
        });
        types->addWidget(button);
    }

    QVBoxLayout *resources = card(QStringLiteral("开发者资源"));
    // The four rows differ in text alone; a click on any of them opens the same note.
    for (const char *text : {"Tavrin Python SDK", "模型发布 API", "安全与沙盒执行", "版本与更新管理"}) {
        auto *button = new QPushButton(QStringLiteral("✓  ") + fullDesktopText(QString::fromUtf8(text)) + QStringLiteral("  ↗"));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setProperty("marketResource", true);
        connect(button, &QPushButton::clicked, this, [this] {
            showInfo(QStringLiteral("开发者资源"),
                     QStringLiteral("在策略工作区使用 Tavrin Python SDK 开发并回测模型，运行环境状态可在本地运行窗口查看。"));
        });
        resources->addWidget(button);
    }
    column->addStretch(1);
    return sidebar;
}

// Brings the community page to the front for the view in view_, which the caller sets first. fresh
// tells whether an existing page drops its state; on the first call it has no effect, as the page
// is new anyway.
void QuantModelMarketplace::showCommunity(bool fresh)
{
    // One community page for the catalogue's life: making its scope and
    // polishing it again for every opening cost more than the view itself.
    if (!community_) {
        QuantMarketplaceCommunity::Options options;
        // The page gets the store of this moment; a later one reaches it through setStore(). Its
        // back and open actions return to this class, so that view_ stays the one record of which
        // view is open.
        options.store = options_.store;
        options.view = view_.value_or(QString());
        options.onBack = [this] { closeCommunity(); };
        options.onOpen = [this](QString view) { openCommunity(view); };
        options.onAcquire = options_.onAcquire;
        options.onPublish = options_.onPublish;
        options.onUpdate = options_.onUpdate;
        options.projectText = options_.projectText;
        // Made inside its scope, at the size it shows at: built first and
        // styled after, every widget of the page took the sheet and font
        // again; built at a default size, its texts were laid out for
        // widths it never gets.
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        communityPage_ = new QuantWorkbenchScope(holder, this);
        pages_->addWidget(communityPage_);
        communityPage_->setGeometry(pages_->contentsRect());
        holder->resize(communityPage_->size());
        community_ = new QuantMarketplaceCommunity(std::move(options), holder);
        community_->resize(holder->size());
        column->addWidget(community_);
    } else if (fresh) {
        community_->startOver(view_.value_or(QString()));
    } else {
        community_->setView(view_.value_or(QString()));
    }
    pages_->setCurrentWidget(communityPage_);
}

// Walks the store's catalogue in its order and calls shown for listings that have a model, leaving
// out those without a usable id. Although const, it fills the memory, which lies behind a pointer.
// What is kept is reused at two levels: the same listing object, or a new object with an equal
// source text.
void QuantModelMarketplace::eachModel(const std::function<void(const MarketCatalogueMemory::KeptModel &)> &shown) const
{
    if (!options_.store)
        return;
    const bool dark = FullDesktopPalette::isDark(this);
    for (const JsonObject &listing : options_.store->catalogueListings()) {
        const JsonValue id = listing.value(u"id");
        if (!id.isString() || id.asString().isEmpty())
            continue;
        const QString key = id.asString();
        const QString author = options_.store->nameFor(MarketplaceRecords::text(listing.value(u"authorId")));
        auto kept = memory_->models.find(key);
        // The quick test, made before any field but the id and author is read. A listing that was
        // found unfit is kept too, with an empty model, so it is skipped here without being
        // examined again.
        if (kept != memory_->models.end() && kept->listing.isSharedWith(listing) && kept->author == author && kept->dark == dark) {
            if (kept->model)
                shown(*kept);
            continue;
        }
        // source joins what decides whether the model must be built again: status, number of
        // releases, latest version, downloads, author's name and scheme. A published listing with
        // 2 releases begins with published|2| and ends in D when dark, L when light.
        const JsonArray releases = listing.value(u"releases").toArray();
        const QString source = MarketplaceRecords::text(listing.value(u"status")) + QLatin1Char('|') + QString::number(releases.size())
                               + QLatin1Char('|') + MarketplaceRecords::text(releases.isEmpty() ? JsonValue() : releases.at(releases.size() - 1).toObject().value(u"version"))
                               + QLatin1Char('|') + QString::number(options_.store->downloads(key)) + QLatin1Char('|') + author + (dark ? u'D' : u'L');
        if (kept != memory_->models.end() && kept->source == source) {
            // The new object says the same as the old one. The model and its generation stay, so
            // follow() keeps the card, and storing the new listing lets the next pass succeed at
            // the quick test.
            kept->listing = listing;
        } else {
            // A new generation number marks the model as new; follow() compares it with the number
            // stored beside the card. The counter lives in the memory with the entries, so numbers
            // stay distinct when pages share it.
            MarketCatalogueMemory::KeptModel made{listing, source, author, dark, ++memory_->generation, std::nullopt};
            // A listing needs to be published, with its releases and the
            // latest one's fields, to be shown; anything less gets no card.
            if (listing.value(u"status") == JsonValue("published") && !releases.isEmpty() && releases.at(releases.size() - 1).isObject()
                && releases.at(releases.size() - 1).asObject().value(u"fields").isObject())
                made.model = QuantMarketplaceModel::fromListing(*options_.store, listing);
            kept = memory_->models.insert(key, std::move(made));
        }
        if (kept->model)
            shown(*kept);
    }
}

// Copies the models out in catalogue order. eachModel() calls back just for entries that hold a
// model, which the dereference depends on. An id listed twice appears twice here, while follow()
// shows it once.
QList<QuantMarketplaceModel> QuantModelMarketplace::models() const
{
    QList<QuantMarketplaceModel> models;
    eachModel([&models](const MarketCatalogueMemory::KeptModel &kept) { models << *kept.model; });
    return models;
}

const QList<MarketModelCard> &QuantModelMarketplace::cards() const
{
    return grid_->cards();
}

void QuantModelMarketplace::storeChanged()
{
    // Behind a community view or a model's page the cards wait: measuring a
    // thousand of them at every notification there would slow those pages.
    // They catch up when the catalogue shows again.
    if (pages_->currentIndex() != 0) {
        // An open model's page still gets its heart at once, since that is one flag and needs no
        // cards.
        followPending_ = true;
        if (modelDetail_ && options_.store)
            modelDetail_->setFavorite(options_.store->favorites().contains(modelDetail_->model().id));
        return;
    }
    follow();
}

// Brings everything the page shows from the store up to date: cards, counters, status row,
// load-more button and the open model's heart. It copes with having no store, showing no cards and
// zeros.
void QuantModelMarketplace::follow()
{
    followPending_ = false;
    const RemoteStrategyMarketplaceStore *store = options_.store.get();
    const QStringList favorites = store ? store->favorites() : QStringList();
    QList<MarketModelCard> ordered;
    QSet<QString> kept;
    eachModel([&](const MarketCatalogueMemory::KeptModel &model) {
        const QString &id = model.model->id;
        // The first listing with an id wins. Cards are kept by id, so a second one with another
        // generation would replace the kept card within the same pass.
        if (kept.contains(id))
            return;
        kept.insert(id);
        const bool favorite = favorites.contains(id);
        // A card is made again if its model has a new generation or its heart changed. With
        // generation 4 and no heart kept, a favourite set now gives a new card marked 4 with a
        // heart, while the model itself is reused.
        auto card = memory_->cards.find(id);
        if (card == memory_->cards.end())
            card = memory_->cards.insert(id, {model.generation, favorite, MarketModelCard(*model.model, favorite)});
        else if (card->generation != model.generation || card->favorite != favorite)
            *card = {model.generation, favorite, MarketModelCard(*model.model, favorite)};
        ordered << card->card;
    });
    // A new search empties the catalogue until its first page arrives: the
    // cards of listings not shown now stay kept for their return.
    grid_->setCards(std::move(ordered));

    // The counters have different sources: models are the cards now in the grid, authors the
    // distinct author ids among the store's listings, and installs the number of acquisitions it
    // holds.
    modelCount_->setSourceText(QString::number(grid_->cards().size()));
    QSet<QString> authors;
    if (store) {
        for (const JsonObject &listing : store->listings())
            authors.insert(MarketplaceRecords::text(listing.value(u"authorId")));
    }
    authorCount_->setSourceText(QString::number(authors.size()));
    installCount_->setSourceText(QString::number(store ? store->acquisitions().size() : 0));

    // Loading takes precedence over an error: while a retry runs, the old message and the retry
    // button give way to the busy bar. With neither, the row is hidden.
    const bool loading = store && store->loading();
    const std::optional<QString> error = store ? store->error() : std::nullopt;
    statusRow_->setVisible(loading || error.has_value());
    spinner_->setVisible(loading);
    retry_->setVisible(!loading && error.has_value());
    statusText_->setSourceText(loading ? QStringLiteral("正在加载模型市场") : error.value_or(QString()));
    empty_->setVisible(grid_->cards().isEmpty());
    loadMore_->setVisible(store && store->hasMore());
    if (modelDetail_)
        modelDetail_->setFavorite(favorites.contains(modelDetail_->model().id));
    if (!grid_->cards().isEmpty())
        prepareDetailType();
}

// Called by follow() after any pass that leaves cards, so it may be asked again while the step
// held in typeStep_ is still waiting.
void QuantModelMarketplace::prepareDetailType()
{
    prepareTurnByTurn(typeStep_, &MarketDetailType::ready, &MarketDetailType::prepareNext);
}

// Fits the page to its width. Whether the sidebar stands beside the cards is decided from the full
// width; the sizes in the main column come from the width less the 36 of margins.
void QuantModelMarketplace::relayout()
{
    const int page = width();
    const bool beside = MarketCatalogueLayout::sidebarBeside(page);
    columns_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const int columnWidth = MarketCatalogueLayout::mainColumnWidth(page - 36);
    statistics_->setVisible(MarketCatalogueLayout::showsStatistics(columnWidth));
    search_->setFixedWidth(MarketCatalogueLayout::searchWidth(columnWidth));
    // The band takes the right 64 % of the head, in whole pixels: a column of 800 gives a band 512
    // wide starting at 288.
    const int waveWidth = columnWidth * 64 / 100;
    wave_->setGeometry(columnWidth - waveWidth, 0, waveWidth, 108);
    // The bar is rebuilt only when the answer flips, not at every step while the window is
    // dragged.
    if (MarketCatalogueLayout::sortInOneRow(columnWidth) != sortInOneRow_)
        rebuildSortBar();
}

void QuantModelMarketplace::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Language and palette changes that arrive in the same turn end in one rebuild, because rebuild_
// is still active when the later ones come.
void QuantModelMarketplace::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Rebuilt a turn later: the change is still being delivered to the
    // widgets a rebuild deletes.
    if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) && !rebuild_.isActive())
        rebuild_ = Clock::current().singleShot(std::chrono::milliseconds(0), [this] { rebuildPages(); });
}

// The common path for a changed filter, sort or cleared search. The order matters: the change
// comes first because both bars and the query read its result. A typed search still waiting is
// cancelled, since the query sent here already contains the field's text.
void QuantModelMarketplace::criteriaChanged(const std::function<void()> &change)
{
    searchTimer_.cancel();
    change();
    rebuildFilters();
    rebuildSortBar();
    refreshMarket();
}

// Starts the wait again, so typing RSI with 100 ms between the letters sends one search, 300 ms
// after the last letter. The text is read when the timer fires, not now.
void QuantModelMarketplace::searchChanged()
{
    searchTimer_.cancel();
    searchTimer_ = Clock::current().singleShot(searchDelay, [this] { refreshMarket(); });
}

// Asks the store for the first page of the current criteria, or with more for further results,
// which does not hand the criteria or the search text over again. Results arrive through the
// store's notification and not from here.
void QuantModelMarketplace::refreshMarket(bool more)
{
    // Comes before the store is read, so that a store the host sets during this call is the one
    // searched, and a page without a store can get one.
    if (options_.renewStore)
        options_.renewStore();
    if (!options_.store)
        return;
    QCoro::Task<void> work = more ? options_.store->refresh(true) : options_.store->searchCatalogue(criteria_.query(search_->text()));
    startDetached(quietly(std::move(work)), QStringLiteral("a marketplace catalogue search"));
}

// Opens a community view by name, either a plain one such as mine or detail: followed by a listing
// id. A plain view refreshes the market; a detail visits its listing and, if that fails, shows the
// error while the view opens all the same.
void QuantModelMarketplace::openCommunity(const QString &view)
{
    const bool detail = view.startsWith(u"detail:");
    if (!detail) {
        refreshMarket();
    } else if (options_.store) {
        const AliveToken::Watch alive = alive_.watch();
        const QPointer<QuantModelMarketplace> self(this);
        // The lambda captures nothing on purpose. Captures would live in the lambda object, which
        // ends when this method returns, while parameters are moved into the coroutine's frame and
        // last through the wait.
        auto visit = [](std::shared_ptr<RemoteStrategyMarketplaceStore> store, QString id, QPointer<QuantModelMarketplace> page,
                        AliveToken::Watch watch) -> QCoro::Task<void> {
            try {
                co_await store->visit(id);
            } catch (const std::exception &error) {
                // The page may have been deleted during the wait, so it is asked for before it is
                // used.
                if (!watch.expired() && page)
                    page->showFailure(exceptionText(error));
            }
        };
        startDetached(visit(options_.store, view.mid(7), self, alive), QStringLiteral("a marketplace listing visit"));
    }
    // From the catalogue the page starts over; between views it keeps its state.
    const bool fresh = !view_.has_value();
    // Set after fresh was read, which would otherwise be false for an opening from the catalogue,
    // and before showCommunity(), which takes the view from here.
    view_ = view;
    showCommunity(fresh);
}

void QuantModelMarketplace::closeCommunity()
{
    // The page's state is discarded when it opens again from the catalogue.
    view_.reset();
    // A model's page that was open under the community view comes back first. Otherwise the
    // catalogue does, and the stack's change signal then lets waiting cards catch up.
    if (modelDetail_)
        pages_->setCurrentWidget(modelDetail_);
    else
        pages_->setCurrentIndex(0);
    refreshMarket();
}

// Opens the page of a sample model. An id that is unknown, or whose model is no sample, leaves
// everything as it is, including a model already open.
void QuantModelMarketplace::openModel(const QString &id)
{
    std::optional<QuantMarketplaceModel> chosen;
    for (const QuantMarketplaceModel &model : models()) {
        if (model.id == id && model.sample)
            chosen = model;
    }
    if (!chosen)
        return;
    // Must come before selectedModel_ is set, because closeModel() clears it.
    closeModel();
    selectedModel_ = id;
    const bool favorite = options_.store && options_.store->favorites().contains(id);
    // The page gets copies of the model and the heart and has no store of its own; its actions
    // come back here with the id they were made for. Later hearts reach it through setFavorite().
    modelDetail_ = new QuantModelDetail({.model = *chosen,
                                         .favorite = favorite,
                                         .onBack = [this] { closeModel(); },
                                         .onFavorite = [this, id] { toggleFavorite(id); },
                                         .onAcquire = [this, id] { acquire(id); }});
    pages_->addWidget(modelDetail_);
    if (!view_)
        pages_->setCurrentWidget(modelDetail_);
}

void QuantModelMarketplace::closeModel()
{
    selectedModel_.reset();
    if (!modelDetail_)
        return;
    pages_->removeWidget(modelDetail_);
    // This often runs inside the page's own back action, so the page may still be on the call
    // stack; deleteLater() lets that call finish. The pointer is cleared at once so that other
    // methods already see the model as closed.
    modelDetail_->deleteLater();
    modelDetail_ = nullptr;
    if (!view_)
        pages_->setCurrentIndex(0);
}

// The number works as a signal: any value other than the last one opens the user's own
// publications, and the same value again does nothing. A number above 0 at construction or in
// startOver() opens that view there.
void QuantModelMarketplace::setPublishRequests(int requests)
{
    if (requests == options_.publishRequests)
        return;
    options_.publishRequests = requests;
    openCommunity(QStringLiteral("mine"));
}

void QuantModelMarketplace::setMarkets(QStringList markets)
{
    options_.markets = std::move(markets);
    // If the chosen asset is not among the new markets it is dropped and the search runs again a
    // turn later, outside the host's call. The chips are rebuilt after this, so they show the
    // criteria already corrected.
    if (criteria_.dropAssetOutside(options_.markets))
        assetDropped_ = Clock::current().singleShot(std::chrono::milliseconds(0), [this] { refreshMarket(); });
    rebuildFilters();
}

// Puts the page back to its first state without building it again. Waiting searches are cancelled
// first, because a new one is scheduled at the end.
void QuantModelMarketplace::startOver()
{
    searchTimer_.cancel();
    assetDropped_.cancel();
    // Compared before the reset, so that the two bars are rebuilt only if some criterion really
    // differed from its default.
    const bool criteriaMoved = criteria_ != MarketCatalogueCriteria();
    criteria_ = MarketCatalogueCriteria();
    search_->clear();
    // Cleared before closeModel(), which returns to the catalogue only when no view is open.
    view_.reset();
    closeModel();
    if (options_.publishRequests > 0) {
        view_ = QStringLiteral("mine");
        showCommunity(true);
    } else {
        pages_->setCurrentIndex(0);
    }
    if (criteriaMoved) {
        rebuildFilters();
        rebuildSortBar();
    }
    scroll_->verticalScrollBar()->setValue(0);
    firstFrame_ = Clock::current().singleShot(std::chrono::milliseconds(0), [this] { refreshMarket(); });
}

// Replaces the store; null is allowed and leaves an empty catalogue. The same store again is
// ignored, so its cards and subscription stay.
void QuantModelMarketplace::setStore(std::shared_ptr<RemoteStrategyMarketplaceStore> store)
{
    if (store == options_.store)
        return;
    options_.store = std::move(store);
    storeWatch_ = options_.store ? options_.store->subscribe([this] { storeChanged(); }) : Subscription();
    // Models and cards are kept by listing id, and the new store may hold other content under the
    // same ids.
    memory_->forget();
    follow();
    if (community_)
        community_->setStore(options_.store);
    // Searches directly and not through refreshMarket(), which would call the host's renewStore
    // again from within a change of store.
    if (options_.store)
        startDetached(quietly(options_.store->searchCatalogue(criteria_.query(search_->text()))),
                      QStringLiteral("a marketplace catalogue search"));
}

void QuantModelMarketplace::toggleFavorite(const QString &id)
{
    startDetached(toggleFavoriteTask(id), QStringLiteral("a marketplace favourite"));
}

// The id is taken by value because the caller's reference may be gone when the coroutine resumes.
// No heart is set here: it is read from the store's favourites when the store reports a change.
QCoro::Task<void> QuantModelMarketplace::toggleFavoriteTask(QString id)
{
    const AliveToken::Watch alive = alive_.watch();
    const QPointer<QuantModelMarketplace> self(this);
    // A copy of the pointer keeps this store alive over both waits, even if setStore() puts
    // another in its place meanwhile.
    const std::shared_ptr<RemoteStrategyMarketplaceStore> store = options_.store;
    if (!store)
        co_return;
    try {
        co_await store->toggleFavorite(id);
        if (alive.expired() || !self)
            co_return;
        // In the favourites category the toggled model has to join or leave the list, so the
        // search runs again. In other categories the list is unaffected. Members are read here,
        // hence the check just above.
        if (criteria_.category() == MarketCatalogueCriteria::favoritesCategory) {
            QCoro::Task<void> search = store->searchCatalogue(criteria_.query(search_->text()));
            co_await std::move(search);
        }
    } catch (const std::exception &error) {
        if (!alive.expired() && self)
            showFailure(exceptionText(error));
    }
}

void QuantModelMarketplace::acquire(const QString &id)
{
    startDetached(acquireTask(id), QStringLiteral("a marketplace acquisition"));
}

// Finds the listing's latest version and hands both to the host. A missing listing or a version
// that is not an integer is thrown inside the try, so these cases end in the same failure dialog
// as an error from the host.
QCoro::Task<void> QuantModelMarketplace::acquireTask(QString id)
{
    const AliveToken::Watch alive = alive_.watch();
    const QPointer<QuantModelMarketplace> self(this);
    try {
        const std::optional<JsonObject> listing = options_.store ? options_.store->listing(id) : std::nullopt;
        if (!listing)
            throw StateError(QStringLiteral("作品不存在或已下架"));
        const JsonValue version = StrategyMarketplaceStore::latest(*listing).value(u"version");
        const std::optional<qint64> number = version.isInteger() ? version.asNumber().toInt64() : std::nullopt;
        if (!number)
            throw FormatException(QStringLiteral("作品版本无效"));
        // Stands after the checks, so an invalid listing is reported even when the host has no
        // acquire action; a valid one then ends without effect.
        if (!options_.onAcquire)
            co_return;
        QCoro::Task<void> acquiring = options_.onAcquire(id, *number);
        co_await std::move(acquiring);
    } catch (const std::exception &error) {
        if (!alive.expired() && self)
            showFailure(exceptionText(error));
    }
}

void QuantModelMarketplace::showInfo(const QString &title, const QString &text)
{
    auto *body = new QLabel(fullDesktopText(text));
    // The text is shown as written; a label left to guess could take some of it for markup.
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setStyleSheet(QStringLiteral("font-size: 13px;"));
    FullDesktopDialogOptions options;
    options.cancelLabel = std::nullopt;
    std::function<bool()> confirm = [] { return true; };
    QCoro::Task<std::optional<bool>> dialog = showFullDesktopDialog<bool>(this, title, body, QStringLiteral("关闭"), std::move(confirm), options);
    // The small coroutine turns a task with an answer into one without, as the answer does not
    // matter here. The dialog's task is moved into its parameter and so lives until the dialog
    // closes.
    startDetached([](QCoro::Task<std::optional<bool>> shown) -> QCoro::Task<void> { co_await std::move(shown); }(std::move(dialog)),
                  QStringLiteral("a marketplace notice"));
}

// Shows an error in a dialog without waiting for it. The coroutines that call this after a wait
// first check that the page still exists, because the call uses this object.
void QuantModelMarketplace::showFailure(const QString &text)
{
    startDetached([](QCoro::Task<std::optional<bool>> shown) -> QCoro::Task<void> { co_await std::move(shown); }(marketError(this, text)),
                  QStringLiteral("a marketplace failure"));
}

void QuantModelMarketplace::joinDiscord()
{
    // A setting; opened only over https with a host.
    const QUrl url(AppConfig::communityInviteUrl());
    // The tests run from left to right, so the desktop is not asked to open an address that failed
    // one of them. A rejected address and a failed opening both end in the notice below.
    const bool opened = url.isValid() && url.scheme() == u"https" && !url.host().isEmpty() && QDesktopServices::openUrl(url);
    if (!opened)
        showInfo(QStringLiteral("加入 Discord 社群"), QStringLiteral("无法打开 Discord 邀请链接，请稍后重试。"));
}

} // namespace tavrin
