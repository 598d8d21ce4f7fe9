/*
 * Shows one marketplace view at a time and keeps it in step with the account's store. Store
 * notifications, setView and ended operations go to scheduleRebuild, which merges them into one
 * queued rebuild. That takes a snapshot with current(), compares it with the last one shown, and
 * then does nothing, adjusts the tabs through followTabs or replaces the content. Store operations
 * from the buttons pass through run, which admits one at a time, and runTask reports a failure and
 * clears the busy state. The comment input is a single widget that must be taken out of the
 * content before that content is deleted.
 */
#include "app/modules/home/widgets/marketplace/quant_marketplace_community.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/marketplace/market_detail_section.h"
#include "app/modules/home/widgets/marketplace/market_notices.h"
#include "app/modules/home/widgets/marketplace/market_publish_dialog.h"
#include "app/modules/home/widgets/marketplace/model_detail_blocks.h"
#include "app/modules/home/widgets/marketplace/quant_marketplace_detail_layout.h"
#include "app/modules/home/workbench/marketplace/marketplace_display.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QString communityText(const JsonValue &value)
{
    return MarketplaceRecords::text(value);
}

// The fields the profile editor hands back.
struct AuthorProfile {
    QString name;
    QString bio;
};

QLabel *fieldLabel(const QString &label, QWidget *parent)
{
    return marketDetailText(label, {.height = 1.2, .muted = true, .size = 12}, parent);
}

} // namespace

// Not a coroutine itself: it hands back the dialog's task, which the caller must await or detach.
QCoro::Task<std::optional<bool>> marketError(QWidget *context, QString text)
{
    FinancialText *body = marketDetailText(text, {.size = 13}, nullptr);
    FullDesktopDialogOptions options;
    options.cancelLabel = std::nullopt;
    options.confirmButtonKey = QStringLiteral("market-error-close");
    std::function<bool()> confirm = [] { return true; };
    return showFullDesktopDialog<bool>(context, QStringLiteral("操作未完成"), body, QStringLiteral("关闭"), std::move(confirm), options);
}

QuantMarketplaceCommunity::QuantMarketplaceCommunity(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)), tab_(QStringLiteral("作品介绍"))
{
    setObjectName(QStringLiteral("marketplace-community"));
    // Remembers which scheme the content's style sheet was made for; changeEvent compares against
    // it.
    styledDark_ = FullDesktopPalette::isDark(this);
    // Belongs to the page, not to the content, and starts hidden, so views without a discussion
    // neither show nor delete it.
    comment_ = new QPlainTextEdit(this);
    comment_->setObjectName(QStringLiteral("community-comment"));
    comment_->setPlaceholderText(fullDesktopText(QStringLiteral("提问、使用反馈或作者回复")));
    // Room for three lines of text plus 18 px: a line spacing of 16 gives 66.
    comment_->setFixedHeight(comment_->fontMetrics().lineSpacing() * 3 + 18);
    comment_->hide();

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("marketplace-community-scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget;
    content_->setStyleSheet(marketDetailStyleSheet(this));
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(18, 18, 18, 18);
    column_->setSpacing(12);
    scroll->setWidget(content_);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    storeWatch_ = options_.store ? options_.store->subscribe([this] { scheduleRebuild(); }) : Subscription();
    // Called directly, because scheduleRebuild would merely note a change while the page is not
    // yet visible. With shown_ empty this builds everything.
    rebuild();
}

QuantMarketplaceCommunity::~QuantMarketplaceCommunity() = default;

// Leaves the tab, the reply target and the typed comment alone; startOver is the one that clears
// them.
void QuantMarketplaceCommunity::setView(QString view)
{
    options_.view = std::move(view);
    scheduleRebuild();
}

void QuantMarketplaceCommunity::startOver(QString view)
{
    // Replacing the token expires the watches taken by runTask and editProfile, so their work ends
    // without touching the new page.
    alive_.emplace();
    options_.view = std::move(view);
    tab_ = QStringLiteral("作品介绍");
    replyTo_.reset();
    // Must be cleared here: the operation that set it finds its watch expired and will not do so.
    busy_ = false;
    comment_->clear();
    // Runs at once, even while hidden. A rebuild still queued from before then finds an equal
    // snapshot and returns, unless something changed in between.
    rebuild();
}

void QuantMarketplaceCommunity::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Hidden, the page only noted that it must show the store afresh.
    if (!shown_ || changedWhileHidden_)
        scheduleRebuild();
}

// An operation already running keeps the store it captured, and the page stays busy until it ends.
void QuantMarketplaceCommunity::setStore(std::shared_ptr<RemoteStrategyMarketplaceStore> store)
{
    options_.store = std::move(store);
    storeWatch_ = options_.store ? options_.store->subscribe([this] { scheduleRebuild(); }) : Subscription();
    // Another store may hold equal records, and an equal snapshot would keep widgets built on the
    // old one. Dropping it forces a full build, as followTabs also refuses without it.
    shown_.reset();
    scheduleRebuild();
}

void QuantMarketplaceCommunity::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    const QEvent::Type type = event->type();
    if (type != QEvent::LanguageChange && type != QEvent::PaletteChange && type != QEvent::StyleChange)
        return;
    // Set again only for another scheme: a sheet set here changes the
    // palette. The palette's change can come before the new scheme is in
    // effect, the style's after it, so both are asked.
    const bool dark = FullDesktopPalette::isDark(this);
    // Going from light to dark, a palette event may still see light and leave the sheet alone; the
    // style event after it sees dark and sets it.
    const bool restyle = type != QEvent::LanguageChange && dark != styledDark_;
    if (restyle) {
        styledDark_ = dark;
        content_->setStyleSheet(marketDetailStyleSheet(this));
    }
    // A style change within the same scheme is ignored.
    if (type == QEvent::LanguageChange || type == QEvent::PaletteChange || restyle) {
        // The snapshot holds no colours, so after a palette change it would compare equal and the
        // old colours would stay.
        shown_.reset();
        scheduleRebuild();
    }
}

// A rebuild waits for the event loop's next turn: it deletes the widget
// whose press, or the notification it answers, is still being delivered.
void QuantMarketplaceCommunity::scheduleRebuild()
{
    // Behind the catalogue the page waits to be shown again.
    if (!isVisible()) {
        changedWhileHidden_ = true;
        return;
    }
    if (rebuildPending_)
        return;
    // Several notifications in one turn lead to one rebuild, which reads the state as it is when
    // it runs.
    rebuildPending_ = true;
    // With the page as context, Qt drops the queued call if the page is destroyed first.
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

// Gathers what the view depends on, so a value that is shown but missing here would not refresh
// when it changes.
QuantMarketplaceCommunity::Shown QuantMarketplaceCommunity::current() const
{
    // The last field is a translated sentence used as a sign of the language: its text differs
    // once the language does.
    Shown now{options_.view, tab_, replyTo_, busy_, fullDesktopText(QStringLiteral("作品不存在"))};
    const std::shared_ptr<RemoteStrategyMarketplaceStore> &store = options_.store;
    if (!store)
        return now;
    if (!options_.view.startsWith(u"detail:")) {
        now.cards = marketCommunityCards(*store, options_.view, {busy_, static_cast<bool>(options_.onPublish)});
        return now;
    }
    // "detail:" has 7 characters, so "detail:abc" gives "abc".
    const QString id = options_.view.mid(7);
    now.listing = store->listing(id);
    // Kept for the discussion tab whichever tab shows.
    now.discussion = marketDiscussionRows(*store, id);
    if (now.listing) {
        const QString author = communityText(now.listing->value(u"authorId"));
        // These values are read beside the listing, so they are compared on their own. A listing
        // that is no favourite by a followed author starts with an empty string, then "following",
        // and each mark keeps its place.
        now.marks = {store->favorites().contains(id) ? QStringLiteral("favorite") : QString(),
                     store->follows().contains(author) ? QStringLiteral("following") : QString(),
                     QString::number(store->downloads(id)), marketplaceAuthorLabel(*store, author), store->currentAuthorId()};
        if (const JsonValue attribution = StrategyMarketplaceStore::latest(*now.listing).value(u"attribution"); attribution.isObject())
            now.marks << marketplaceAuthorLabel(*store, communityText(attribution.asObject().value(u"authorId")));
        // The project text is asked for just while its tab shows; on other tabs an empty project
        // means not read, which followTabs has to respect.
        if (tab_ == u"参数与逻辑" && options_.projectText)
            now.project = options_.projectText(*now.listing);
    }
    return now;
}

// Reparenting saves the input from being deleted with its holder. Hiding it takes the focus away,
// so callers that want to restore it ask hasFocus beforehand.
void QuantMarketplaceCommunity::keepCommentInput()
{
    comment_->hide();
    comment_->setParent(this);
}

// Compares the old snapshot with the new one tab by tab and drops just the tabs whose content
// changed, so the others keep their widgets. On success it records the new snapshot itself, since
// rebuild then returns at once.
bool QuantMarketplaceCommunity::followTabs(const Shown &now)
{
    if (!detailPage_ || !shown_ || !shown_->sameFrame(now))
        return false;
    const QString discussionTab = QStringLiteral("讨论");
    const QString parametersTab = QStringLiteral("参数与逻辑");
    if (shown_->discussion != now.discussion || shown_->replyTo != now.replyTo) {
        const bool typing = comment_->hasFocus();
        // Must come before dropTab, which would otherwise take the input and its typed text along.
        keepCommentInput();
        detailPage_->dropTab(discussionTab);
        if (typing && comment_->isVisible())
            comment_->setFocus();
    }
    // Compared on the parameters tab alone, because on the others now.project is empty for want of
    // reading, not because the text went away.
    if (now.tab == parametersTab && detailPage_->tabPage(parametersTab) && parametersProject_ != now.project)
        detailPage_->dropTab(parametersTab);
    // Leaving the discussion, its page goes but the input stays.
    if (shown_->tab == discussionTab && now.tab != discussionTab)
        keepCommentInput();
    // Keeps the last text read. Moving from the parameters tab with text A to the introduction
    // gives an empty now.project, yet A stays recorded.
    const std::optional<QString> project = now.tab == parametersTab ? now.project : shown_->project;
    shown_ = now;
    shown_->project = project;
    detailPage_->showTab(tab_);
    return true;
}

void QuantMarketplaceCommunity::rebuild()
{
    // Both flags are cleared before building, so a change that arrives during the build is queued
    // again.
    rebuildPending_ = false;
    changedWhileHidden_ = false;
    Shown now = current();
    // The order matters: an equal snapshot costs nothing, and followTabs is tried just for a
    // different one. An empty shown_ equals no snapshot.
    if (shown_ == now || followTabs(now))
        return;
    shown_ = std::move(now);
    // The comment input outlives the views, so the typed text and focus stay.
    const bool typing = comment_->hasFocus();
    keepCommentInput();
    comment_->setPlaceholderText(fullDesktopText(QStringLiteral("提问、使用反馈或作者回复")));
    // The detail page is about to be deleted with the content, and followTabs must not find the
    // old pointer.
    detailPage_ = nullptr;
    // takeAt hands over the item but not its widget, so both are deleted. For a spacing or stretch
    // the widget is null, and deleting null does nothing.
    while (QLayoutItem *item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    column_->addWidget(topBar());
    column_->addSpacing(2);
    const QString &view = options_.view;
    if (!options_.store) {
        column_->addWidget(marketDetailText(QStringLiteral("作品不存在"), {.muted = true}, content_));
    } else if (view.startsWith(u"detail:")) {
        for (QWidget *part : detail(view.mid(7)))
            column_->addWidget(part);
        column_->addWidget(new QuantMarketplaceRiskNotice(content_));
        column_->addWidget(new QuantMarketplaceDisclaimer(false, content_));
    } else {
        // Draws from the snapshot just recorded, so later comparisons are made against what is
        // really on the screen.
        for (const MarketCommunityCard &one : shown_->cards)
            column_->addWidget(card(one));
    }
    // Takes up the spare height, so short content stays at the top.
    column_->addStretch(1);
    if (typing && comment_->isVisible())
        comment_->setFocus();
}

// Cards views get a plain way back; a listing gets a trail of link, slash and title.
QWidget *QuantMarketplaceCommunity::topBar()
{
    const MarketDetailColours colours = MarketDetailColours::of(this);
    QWidget *bar = marketRow(content_, 6);
    if (!options_.view.startsWith(u"detail:")) {
        bar->layout()->addWidget(marketDetailButton(QStringLiteral("返回市场"), QStringLiteral("←"), options_.onBack,
                                                    {.key = QStringLiteral("community-back")}, bar));
        static_cast<QHBoxLayout *>(bar->layout())->addStretch(1);
        return bar;
    }
    auto *back = new QPushButton(QStringLiteral("←  ") + fullDesktopText(QStringLiteral("模型市场")), bar);
    back->setObjectName(QStringLiteral("community-back"));
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setProperty("marketDetail", QStringLiteral("link"));
    // The handler holds its own copy of the callback and does not depend on options_ when pressed.
    if (options_.onBack)
        connect(back, &QPushButton::clicked, this, [onBack = options_.onBack] { onBack(); });
    bar->layout()->addWidget(back);
    bar->layout()->addWidget(marketDetailText(QStringLiteral(" / "), {.height = 1.2, .muted = true, .translate = false, .wrap = false}, bar));
    const QString title = options_.store ? marketDetailTitle(*options_.store, options_.view.mid(7)) : fullDesktopText(QStringLiteral("作品不存在"));
    FinancialText *heading = modelDetailLabel(title, {.size = 13, .weight = 600, .color = colours.text, .maxLines = 1, .translate = false}, bar);
    heading->setObjectName(QStringLiteral("community-top-title"));
    bar->layout()->addWidget(heading);
    // Items 0 and 1 are the link and the slash; item 2, the title, gets the remaining width.
    static_cast<QHBoxLayout *>(bar->layout())->setStretch(2, 1);
    return bar;
}

QWidget *QuantMarketplaceCommunity::card(const MarketCommunityCard &shown)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const MarketCommunityLine &line : shown.lines)
        column->addWidget(marketDetailText(line.text, {.muted = line.muted, .size = 12, .translate = false}, body));
    if (!shown.actions.isEmpty()) {
        // Followed authors can be many: their buttons wrap into rows of four.
        QWidget *row = nullptr;
        int inRow = 0;
        for (const MarketCommunityAction &action : shown.actions) {
            // Nine actions give rows of 4, 4 and 1. A full row is closed with a stretch before the
            // next begins, which keeps its buttons to the left.
            if (!row || inRow == 4) {
                if (row)
                    static_cast<QHBoxLayout *>(row->layout())->addStretch(1);
                row = marketRow(body, 8);
                column->addWidget(row);
                inRow = 0;
            }
            std::function<void()> pressed;
            // The function stays empty for a disabled action, and for publishing without a
            // callback. The action is captured by value, because the card it comes from goes with
            // the next snapshot.
            if (action.enabled && (action.kind != MarketCommunityAction::Kind::publish || options_.onPublish))
                pressed = [this, action] { press(action); };
            row->layout()->addWidget(marketDetailButton(action.label, QString(), std::move(pressed),
                                                        {.key = action.key(), .primary = action.primary, .translate = false}, row));
            ++inRow;
        }
        // row cannot be null here, as the list has at least one action.
        static_cast<QHBoxLayout *>(row->layout())->addStretch(1);
    }
    if (shown.title.isEmpty()) {
        body->setParent(content_);
        return body;
    }
    return new MarketDetailSection({.title = shown.title, .padding = 16, .translateTitle = false}, body, content_);
}

// Navigation and the two publication callbacks start directly and leave the page free, while store
// operations and acquiring go through run and make it busy.
void QuantMarketplaceCommunity::press(const MarketCommunityAction &action)
{
    // A copy of the pointer: the operations capture it, so the store outlives a page that closes
    // or changes store meanwhile.
    const std::shared_ptr<RemoteStrategyMarketplaceStore> store = options_.store;
    if (!store)
        return;
    const QString id = action.id;
    switch (action.kind) {
    case MarketCommunityAction::Kind::openDetail:
        if (options_.onOpen)
            options_.onOpen(QStringLiteral("detail:") + id);
        return;
    case MarketCommunityAction::Kind::openAuthor:
        if (options_.onOpen)
            options_.onOpen(QStringLiteral("author:") + id);
        return;
    case MarketCommunityAction::Kind::publish:
        if (options_.onPublish)
            startDetached(options_.onPublish(), QStringLiteral("a marketplace publication"));
        return;
    case MarketCommunityAction::Kind::update:
        if (options_.onUpdate)
            startDetached(options_.onUpdate(id), QStringLiteral("a marketplace publication's update"));
        return;
    case MarketCommunityAction::Kind::editProfile:
        editProfile();
        return;
    case MarketCommunityAction::Kind::acquire:
        // Callback, id and version are copied into the task, which may outlast both this action
        // and the page.
        if (options_.onAcquire)
            run([onAcquire = options_.onAcquire, id, version = action.version] { return onAcquire(id, version); });
        return;
    case MarketCommunityAction::Kind::follow:
        run([store, id] { return store->toggleFollow(id); });
        return;
    case MarketCommunityAction::Kind::submitDraft:
        run([store, id] { return store->submit(id); });
        return;
    case MarketCommunityAction::Kind::withdraw:
    case MarketCommunityAction::Kind::restore:
        // Both kinds share one call, with the flag telling them apart: false withdraws, true
        // restores.
        run([store, id, restore = action.kind == MarketCommunityAction::Kind::restore] { return store->withdraw(id, restore); });
        return;
    case MarketCommunityAction::Kind::editDraft: {
        const QPointer<QuantMarketplaceCommunity> self(this);
        // A coroutine lambda with captures works here because runTask keeps the std::function
        // holding them in its own frame until the task has ended.
        run([store, id, self]() -> QCoro::Task<void> {
            std::optional<JsonObject> draft;
            for (const JsonObject &one : store->drafts()) {
                if (communityText(one.value(u"id")) == id)
                    draft = one;
            }
            // The draft is looked up when the action runs, as it may have gone since the card was
            // drawn. The exception reaches runTask, which shows its text.
            if (!draft)
                throw StateError(QStringLiteral("作品状态已改变，请刷新后重试"));
            const QString contents = co_await store->draftContents(*draft);
            // The page can be destroyed while the contents load, and the dialog needs it as
            // context.
            if (!self)
                co_return;
            QCoro::Task<std::optional<bool>> editing = showMarketPublishDialog(
                self, contents, communityText(draft->value(u"fields").toObject().value(u"title")), communityText(draft->value(u"sourceId")), store, nullptr, draft);
            // Awaiting the editor keeps the page busy for as long as the dialog is open.
            co_await std::move(editing);
        });
        return;
    }
    }
}

// A call made while busy is dropped, not queued.
void QuantMarketplaceCommunity::run(std::function<QCoro::Task<void>()> action)
{
    if (busy_)
        return;
    // Set before the task starts: a QCoro task runs at once up to its first suspension, so a quick
    // operation may already clear the flag inside the call below.
    busy_ = true;
    scheduleRebuild();
    startDetached(runTask(this, std::move(action)), QStringLiteral("a marketplace page operation"));
}

// Static with the page as a parameter, so that nothing reaches for this after a suspension, when
// the page may be gone.
QCoro::Task<void> QuantMarketplaceCommunity::runTask(QuantMarketplaceCommunity *page, std::function<QCoro::Task<void>()> action)
{
    // The watch tells that the page started over, the QPointer that it was destroyed. Both are
    // taken before the first await, while the page surely exists.
    const AliveToken::Watch alive = page->alive_->watch();
    const QPointer<QuantMarketplaceCommunity> self(page);
    // The text is carried out of the handler because C++ forbids co_await inside a catch block.
    std::optional<QString> failure;
    try {
        co_await action();
    } catch (const std::exception &error) {
        failure = exceptionText(error);
    }
    if (failure && !alive.expired() && self) {
        // The flag is cleared after this dialog closes, so no second operation starts behind the
        // message.
        QCoro::Task<std::optional<bool>> shown = marketError(self, *failure);
        co_await std::move(shown);
    }
    // Asked again, since the page may have started over or gone while the dialog was open.
    if (!alive.expired() && self) {
        self->busy_ = false;
        self->scheduleRebuild();
    }
}

// Editing itself does not make the page busy; the save does, through run, which drops it if
// another operation is running by then.
void QuantMarketplaceCommunity::editProfile()
{
    const std::shared_ptr<RemoteStrategyMarketplaceStore> store = options_.store;
    if (!store)
        return;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(fieldLabel(QStringLiteral("作者名称"), body));
    auto *name = new QLineEdit(store->authorName(), body);
    name->setObjectName(QStringLiteral("community-profile-name"));
    column->addWidget(name);
    column->addSpacing(6);
    column->addWidget(fieldLabel(QStringLiteral("作者简介"), body));
    auto *bio = new QPlainTextEdit(store->authorBio(), body);
    bio->setObjectName(QStringLiteral("community-profile-bio"));
    bio->setFixedHeight(bio->fontMetrics().lineSpacing() * 4 + 18);
    column->addWidget(bio);
    FullDesktopDialogOptions options;
    options.maxWidth = 560;
    options.confirmButtonKey = QStringLiteral("community-profile-save");
    // Reads the two fields through plain pointers, so it must run while the dialog's body still
    // exists.
    std::function<AuthorProfile()> confirm = [name, bio] { return AuthorProfile{name->text(), bio->toPlainText()}; };
    QCoro::Task<std::optional<AuthorProfile>> editing
        = showFullDesktopDialog<AuthorProfile>(this, QStringLiteral("作者资料"), body, QStringLiteral("保存"), std::move(confirm), options);
    // Taken when the editor opens, so a page that starts over in the meantime discards the edit.
    const AliveToken::Watch alive = alive_->watch();
    const QPointer<QuantMarketplaceCommunity> self(this);
    // Everything the coroutine needs comes as a parameter, since captures would not survive the
    // temporary lambda.
    startDetached([](QCoro::Task<std::optional<AuthorProfile>> editing, std::shared_ptr<RemoteStrategyMarketplaceStore> store,
                     QPointer<QuantMarketplaceCommunity> self, AliveToken::Watch alive) -> QCoro::Task<void> {
        const std::optional<AuthorProfile> profile = co_await std::move(editing);
        // An empty profile means the dialog closed without saving.
        if (!profile || alive.expired() || !self)
            co_return;
        // As typed: the service decides what a name and a bio may be.
        self->run([store, profile = *profile] { return store->updateProfile(profile.name, profile.bio); });
    }(std::move(editing), store, self, alive),
                  QStringLiteral("the author profile editor"));
}

} // namespace tavrin
