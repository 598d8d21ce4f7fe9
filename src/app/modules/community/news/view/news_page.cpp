/*
 * Builds the news page as three stacked states (loading ring, empty text, rail with reading pane)
 * and keeps them in step with the shared NewsLogic. A card click, the refresh button and rail
 * scrolling call into logic_; the subscriptions made in the constructor answer its changes by
 * calling refreshState(), rebuildCards(), refreshSelection() and refreshReading(). These read the
 * current values from logic_ rather than from copies on the page, so they can be repeated freely.
 * The widgets they touch must exist before the first subscription is made.
 */
#include "app/modules/community/news/view/news_page.h"

#include "app/data/providers/api_provider.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/account/flow/controllers/web_page_opener.h"
#include "app/modules/community/news/controllers/news_logic.h"
#include "app/modules/community/news/view/news_article_body.h"
#include "app/modules/community/news/view/news_card_frame.h"
#include "app/modules/community/news/view/news_header_action.h"
#include "app/modules/community/news/view/news_rail_card.h"
#include "app/modules/community/news/view/news_text.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/date/date_format.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/network_image/network_image_loader.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

QString storiesText(qsizetype count) { return fullDesktopText(QStringLiteral("%1 stories")).arg(count); }

// A muted label in a small bordered box.
QWidget *metaChip(NewsText *&label, QWidget *parent)
{
    auto *chip = new NewsCardFrame(NewsCardFrame::Kind::body, parent);
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(7, 4, 7, 4);
    // The label goes back through the reference so that rebuildCards() and refreshReading() can
    // set its text later.
    label = new NewsText(QString(), {.pixelSize = 8.5, .weight = 600, .color = &FullDesktopPalette::muted}, chip);
    // A chip is as wide as its one line.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(label);
    // Maximum lets the chip shrink below its size hint but not stretch with the row.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

ProgressRing *blueRing(int diameter, qreal stroke, QWidget *parent)
{
    return new ProgressRing({.diameter = diameter, .stroke = stroke, .color = &FullDesktopPalette::blue}, parent);
}

QScrollArea *plainScroll(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so texts wrap there and no horizontal bar is
    // needed.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// The holder has no parent yet: the caller passes it to QScrollArea::setWidget(), which takes
// ownership. The layout comes back through column, so rows can be added later.
QWidget *transparentColumn(QVBoxLayout *&column, const QMargins &margins, int spacing)
{
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    column = new QVBoxLayout(holder);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    return holder;
}

} // namespace

// The order matters: logic_ first, then the widgets, then the subscriptions and the scroll
// handler, whose callbacks use both.
NewsPage::NewsPage(DependencyContainer &container, QWidget *parent) : QWidget(parent), container_(container)
{
    setObjectName(QStringLiteral("newsPage"));
    logic_ = container_.tryFind<NewsLogic>();
    if (!logic_)
        logic_ = container_.put(std::make_shared<NewsLogic>(container_.tryFind<ApiProvider>()));

    states_ = new QStackedLayout(this);
    loadingState_ = new QWidget(this);
    auto *loadingRow = new QVBoxLayout(loadingState_);
    loadingRow->addWidget(blueRing(28, 2, loadingState_), 0, Qt::AlignCenter);
    // The first widget added to a stacked layout becomes the current one, so the ring shows until
    // refreshState() chooses.
    states_->addWidget(loadingState_);

    emptyState_ = new QWidget(this);
    auto *emptyRow = new QVBoxLayout(emptyState_);
    auto *empty = new NewsText(QStringLiteral("暂无新闻"), {.pixelSize = 12, .color = &FullDesktopPalette::muted, .translate = true},
                               emptyState_);
    empty->setAlignment(Qt::AlignCenter);
    emptyRow->addWidget(empty, 0, Qt::AlignCenter);
    states_->addWidget(emptyState_);

    content_ = new QWidget(this);
    auto *row = new QHBoxLayout(content_);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    rail_ = buildRail(content_);
    row->addWidget(rail_);
    row->addWidget(buildReadingPane(content_), 1);
    states_->addWidget(content_);

    // watches_ is the last member declared, so the subscriptions are destroyed before logic_ and
    // before the child widgets their callbacks use.
    watches_.push_back(logic_->isFirstLoading().subscribe([this](bool) { refreshState(); }));
    // A new list affects the reading pane too, because the pane shows the first article while none
    // is selected.
    watches_.push_back(logic_->newsList().subscribe([this](const QList<NewsItem> &) {
        rebuildCards();
        refreshState();
        refreshReading();
    }));
    // The flag only decides which footer is shown, but the footer is made together with the cards.
    watches_.push_back(logic_->noMore().subscribe([this](bool) { rebuildCards(); }));
    watches_.push_back(logic_->selectedNewsId().subscribe([this](const auto &) { refreshSelection(); }));
    watches_.push_back(logic_->selectedNews().subscribe([this](const auto &) { refreshReading(); }));
    watches_.push_back(logic_->isDetailLoading().subscribe([this](bool) { refreshReading(); }));
    // Only the position and its maximum are passed on; what follows from them is decided in
    // logic_.
    connect(railScroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        logic_->scrolledTo(value, railScroll_->verticalScrollBar()->maximum());
    });
}

NewsPage::~NewsPage() = default;

// The 16 is the content row's left and right margins of 8. A page 1300 wide gives 0.23 * 1284 =
// 295.32, cut to 295; 1000 gives 226, raised to 270; 1600 gives 364, lowered to 340.
int NewsPage::railWidthFor(int pageWidth) { return std::clamp(int(0.23 * (pageWidth - 16)), 270, 340); }

bool NewsPage::showsFirstLoading() const { return states_->currentWidget() == loadingState_; }

bool NewsPage::showsEmpty() const { return states_->currentWidget() == emptyState_; }

// Sets railCount_, railScroll_ and cardColumn_, which rebuildCards() and the scroll handler need
// later. The list panel has the column's only stretch, so it takes the height the header leaves.
QWidget *NewsPage::buildRail(QWidget *parent)
{
    auto *rail = new QWidget(parent);
    rail->setObjectName(QStringLiteral("newsRail"));
    auto *column = new QVBoxLayout(rail);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto *header = new NewsCardFrame(NewsCardFrame::Kind::highlightedPanel, rail);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(10, 9, 10, 9);
    headerRow->setSpacing(8);
    auto *badge = new NewsCardFrame(NewsCardFrame::Kind::header, header);
    badge->setFixedSize(30, 30);
    headerRow->addWidget(badge);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new NewsText(QStringLiteral("新闻资讯"), {.pixelSize = 12, .weight = 700, .translate = true}, header));
    titles->addWidget(new NewsText(QStringLiteral("选择一条资讯，在右侧阅读"),
                                   {.pixelSize = 9, .color = &FullDesktopPalette::muted, .translate = true}, header));
    headerRow->addLayout(titles, 1);
    headerRow->addWidget(metaChip(railCount_, header));
    column->addWidget(header);

    auto *listPanel = new NewsCardFrame(NewsCardFrame::Kind::panel, rail);
    auto *listColumn = new QVBoxLayout(listPanel);
    listColumn->setContentsMargins(1, 1, 1, 1);
    railScroll_ = plainScroll(listPanel);
    railScroll_->setObjectName(QStringLiteral("newsRailList"));
    railScroll_->setWidget(transparentColumn(cardColumn_, QMargins(6, 6, 6, 8), 4));
    // Takes the free height under a short list, so the cards stay at the top.
    cardColumn_->addStretch(1);
    listColumn->addWidget(railScroll_);
    column->addWidget(listPanel, 1);
    return rail;
}

// Sets the chips, both buttons and body_, which refreshReading() fills. The header and divider are
// outside the scroll area, so they stay in place while the article scrolls.
QWidget *NewsPage::buildReadingPane(QWidget *parent)
{
    auto *pane = new NewsCardFrame(NewsCardFrame::Kind::highlightedPanel, parent);
    pane->setObjectName(QStringLiteral("newsReadingPane"));
    auto *column = new QVBoxLayout(pane);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto *header = new QWidget(pane);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 9, 12, 8);
    headerRow->setSpacing(8);
    auto *left = new QVBoxLayout;
    left->setSpacing(7);
    left->addWidget(new NewsText(QStringLiteral("新闻阅读"), {.pixelSize = 13, .weight = 700, .translate = true}, header));
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    chips->addWidget(metaChip(authorChip_, header));
    chips->addWidget(metaChip(timeChip_, header));
    chips->addWidget(metaChip(countChip_, header));
    chips->addStretch(1);
    left->addLayout(chips);
    headerRow->addLayout(left, 1);
    refresh_ = new NewsHeaderAction(QStringLiteral("Refresh"), header);
    refresh_->setObjectName(QStringLiteral("newsRefresh"));
    connect(refresh_, &QAbstractButton::clicked, this, [this] {
        // Reads the selection at the click, so a button built once acts on the current article;
        // with none selected it does nothing.
        if (const std::optional<NewsItem> shown = logic_->selectedNews()())
            startDetached(logic_->selectNews(*shown, true), QStringLiteral("the news article"));
    });
    source_ = new NewsHeaderAction(QStringLiteral("Original"), header);
    source_->setObjectName(QStringLiteral("newsOriginal"));
    connect(source_, &QAbstractButton::clicked, this, [this] {
        if (const std::optional<NewsItem> shown = logic_->selectedNews()())
            openSource(shown->path.trimmed());
    });
    headerRow->addWidget(refresh_, 0, Qt::AlignTop);
    headerRow->addWidget(source_, 0, Qt::AlignTop);
    column->addWidget(header);

    auto *divider = new NewsCardFrame(NewsCardFrame::Kind::body, pane);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    auto *scroll = plainScroll(pane);
    scroll->setObjectName(QStringLiteral("newsReadingScroll"));
    QVBoxLayout *bodyColumn = nullptr;
    QWidget *holder = transparentColumn(bodyColumn, QMargins(12, 10, 12, 14), 0);
    // An address reported by body_ goes through openSource(), so it meets the same check as the
    // one behind the source button.
    body_ = new NewsArticleBody([this](const QString &address) { openSource(address); }, holder);
    bodyColumn->addWidget(body_);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    return pane;
}

void NewsPage::refreshState()
{
    QWidget *shown = content_;
    // Loading is tested before the empty list, so a list still empty during the first load shows
    // the ring and not the empty text.
    if (logic_->isFirstLoading()())
        shown = loadingState_;
    else if (logic_->newsList()().isEmpty())
        shown = emptyState_;
    states_->setCurrentWidget(shown);
}

void NewsPage::rebuildCards()
{
    // All cards are made anew instead of being compared with the old ones. Deleting a widget also
    // takes it out of its layout, so only the closing stretch is left and indexes start at 0
    // again. footer_ is null on the first run, which delete accepts.
    qDeleteAll(cards_);
    cards_.clear();
    delete footer_;
    QWidget *holder = cardColumn_->parentWidget();
    const QList<NewsItem> &list = logic_->newsList()();
    // Cards and footer go before the column's closing stretch.
    for (const NewsItem &news : list) {
        auto *card = new NewsRailCard(news, holder);
        // The lambda holds its own copy of the article, so it does not depend on the list staying
        // as it is until the click.
        connect(card, &QAbstractButton::clicked, this, [this, news] {
            startDetached(logic_->selectNews(news), QStringLiteral("the news article"));
        });
        // With three cards, the cards take places 0 to 2, the footer 3 and the stretch 4.
        cardColumn_->insertWidget(int(cards_.size()), card);
        cards_ << card;
    }
    if (logic_->noMore()()) {
        auto *end = new NewsText(keyText(QStringLiteral("BottomEnd")), {.pixelSize = 9, .color = &FullDesktopPalette::muted},
                                 holder);
        end->setAlignment(Qt::AlignCenter);
        footer_ = end;
    } else {
        // More articles may follow, so a ring stands where the closing text would be.
        footer_ = new QWidget(holder);
        auto *ring = new QVBoxLayout(footer_);
        ring->setContentsMargins(0, 0, 0, 0);
        ring->addWidget(blueRing(16, 2, footer_), 0, Qt::AlignCenter);
    }
    footer_->setObjectName(QStringLiteral("newsRailFooter"));
    footer_->setContentsMargins(0, 24, 0, 24);
    cardColumn_->insertWidget(int(cards_.size()), footer_);
    railCount_->setSourceText(storiesText(list.size()));
    // New cards start unselected, so the tint has to be put back.
    refreshSelection();
}

void NewsPage::refreshSelection()
{
    const std::optional<QString> id = logic_->selectedNewsId()();
    // Cards are matched by id, since each holds its own copy of its article; without a selected id
    // none is tinted.
    for (NewsRailCard *card : std::as_const(cards_))
        card->setSelected(id && card->news().id == *id);
}

void NewsPage::refreshReading()
{
    const QList<NewsItem> &list = logic_->newsList()();
    // While no article is selected, the first of the list stands in. With an empty list shown
    // stays empty, and the body and chips are refreshed without an article.
    std::optional<NewsItem> shown = logic_->selectedNews()();
    if (!shown && !list.isEmpty())
        shown = list.first();
    body_->setNews(shown);
    authorChip_->setSourceText(shown && !shown->create_by.isEmpty() ? shown->create_by : QStringLiteral("Zodu"));
    timeChip_->setSourceText(
        shown ? formattedRelativeTime(shown->time, {.longShowTime = false, .sortShowTime = true}) : QString());
    countChip_->setSourceText(storiesText(list.size()));
    // setLabel() also resizes the button to fit the new word.
    refresh_->setLabel(logic_->isDetailLoading()() ? QStringLiteral("Loading") : QStringLiteral("Refresh"));
    refresh_->setEnabled(logic_->selectedNews()().has_value());
    source_->setVisible(shown && NetworkImageLoader::isLoadable(QUrl(shown->path.trimmed())));
}

void NewsPage::openSource(const QString &address)
{
    // The address comes from article data, so one that isLoadable() refuses is dropped here.
    // Without a registered opener nothing happens either.
    if (!NetworkImageLoader::isLoadable(QUrl(address)))
        return;
    if (const auto opener = container_.tryFind<WebPageOpener>())
        startDetached(opener->open(address), QStringLiteral("the news source"));
}

void NewsPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The counts are composed with their number, so the catalogue cannot
    // show them again by itself.
    if (event->type() == QEvent::LanguageChange && railCount_ && countChip_) {
        // Both labels are null until the panels are built, hence the check above for an event that
        // comes during construction.
        const QString count = storiesText(logic_->newsList()().size());
        railCount_->setSourceText(count);
        countChip_->setSourceText(count);
    }
}

void NewsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The reading pane has the row's only stretch, so it gets the width that the fixed rail
    // leaves.
    rail_->setFixedWidth(railWidthFor(width()));
}

} // namespace tavrin
