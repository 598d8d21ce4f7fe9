/*
 * Builds the detail page of one marketplace listing: its cover, its origin, the five tab pages and
 * the share and backtest dialogs. detail reads the listing from the store, fills the options of a
 * QuantMarketplaceDetailLayout and hands it callbacks; the layout then calls back into tabContent,
 * which picks the builder for the open tab. Favouriting, following, acquiring and commenting go
 * through run, while choices that only change the view are stored in tab_ or replyTo_ and followed
 * by scheduleRebuild. The busy_ flag is read while widgets are built, so a change of it shows only
 * once they are built again.
 */
#include "app/modules/home/widgets/marketplace/quant_marketplace_community.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/marketplace/market_cover.h"
#include "app/modules/home/widgets/marketplace/market_detail_section.h"
#include "app/modules/home/widgets/marketplace/market_discussion_list.h"
#include "app/modules/home/widgets/marketplace/market_text_rows.h"
#include "app/modules/home/widgets/marketplace/model_detail_blocks.h"
#include "app/modules/home/widgets/marketplace/quant_marketplace_backtest.h"
#include "app/modules/home/widgets/marketplace/quant_marketplace_detail_layout.h"
#include "app/modules/home/workbench/marketplace/marketplace_display.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QString detailRecordText(const JsonValue &value)
{
    return MarketplaceRecords::text(value);
}

// Every child must be non-null, as it is given its new parent before it is laid out. From then on
// the returned widget owns the children, so a caller frees only widgets it has not yet passed
// here.
QWidget *stack(const QList<QWidget *> &children, int spacing)
{
    auto *widget = new QWidget;
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    for (QWidget *child : children) {
        child->setParent(widget);
        column->addWidget(child);
    }
    return widget;
}

// The users' own text of a release, as typed, painted from one layout.
QWidget *typed(const QString &value, int size = 13, bool muted = false)
{
    // There is no widget to ask at this point, so the colours are taken for nullptr. The first
    // three values of the row, its lead text, font and colour, stay empty and only the body is
    // painted.
    const MarketDetailColours colours = MarketDetailColours::of(nullptr);
    return new MarketTextRows({{{}, {}, {}, value, quantWorkbenchFont(size), muted ? colours.muted : colours.text}}, {});
}

// The task goes in as a parameter and not as a capture: a parameter is moved into the coroutine's
// own frame, while a capture would die with the temporary lambda at the end of this statement. The
// dialog's answer is awaited and dropped, so whatever a button does has to happen in its own
// callback.
void showDetached(QCoro::Task<std::optional<bool>> dialog, const QString &what)
{
    startDetached([](QCoro::Task<std::optional<bool>> shown) -> QCoro::Task<void> { co_await std::move(shown); }(std::move(dialog)), what);
}

struct SectionLook {
    QString icon;
    // Left empty, the section is given no icon colour; only the risk and permission cards set one.
    std::optional<QColor> colour = std::nullopt;
};

// The Chinese source title is the key, so a card title that is reworded must be reworded here too,
// or it falls through to ☰. 回测结果 and 发布时的参数与规则 already take that fallback.
SectionLook sectionLook(const QString &title, const MarketDetailColours &colours)
{
    if (title == u"作品来源")
        return {QStringLiteral("▤")};
    if (title == u"策略说明")
        return {QStringLiteral("◫")};
    if (title == u"使用方法")
        return {QStringLiteral("❐")};
    if (title == u"风险与适用限制")
        return {QStringLiteral("⚠"), colours.amber};
    if (title == u"使用权限")
        return {QStringLiteral("⛨"), colours.green};
    if (title == u"已发布版本")
        return {QStringLiteral("↺")};
    if (title == u"讨论与作者回复")
        return {QStringLiteral("✉")};
    if (title == u"演示视频")
        return {QStringLiteral("▶")};
    return {QStringLiteral("☰")};
}

} // namespace

QWidget *QuantMarketplaceCommunity::detailCard(const QString &title, const QList<QWidget *> &children)
{
    // The title serves both as the heading and as the key for the icon and the gap below it: 作品来源
    // gets 8, any other title 12.
    const SectionLook look = sectionLook(title, MarketDetailColours::of(this));
    return new MarketDetailSection({.title = title, .icon = look.icon, .iconColor = look.colour, .titleGap = title == u"作品来源" ? 8 : 12},
                                   stack(children, 10));
}

// Returns either one muted line, when there is nothing to show, or the single layout that holds
// everything. The values are read from the store here and copied into options and closures, so a
// later change in the store shows only after another call.
QList<QWidget *> QuantMarketplaceCommunity::detail(const QString &listingId)
{
    const std::shared_ptr<RemoteStrategyMarketplaceStore> store = options_.store;
    const std::optional<JsonObject> found = store->listing(listingId);
    const JsonArray releases = found ? found->value(u"releases").toArray() : JsonArray();
    // A listing without releases is treated as missing, as is one whose last release is not an
    // object. The tests run left to right, so the index size - 1 is never -1 when it is used.
    if (!found || releases.isEmpty() || !releases.at(releases.size() - 1).isObject())
        return {marketDetailText(QStringLiteral("作品不存在"), {.muted = true})};
    const JsonObject listing = *found;
    const JsonObject latest = StrategyMarketplaceStore::latest(listing);
    const JsonObject fields = marketplaceDisplayFields(listing, latest.value(u"fields").toObject());
    const qint64 version = marketRecordInteger(latest.value(u"version"));
    const QString authorId = detailRecordText(listing.value(u"authorId"));
    // Only the exact string counts. With a missing or different status the listing can still be
    // read, but it gets no onAcquire.
    const bool published = listing.value(u"status") == JsonValue("published");

    // These widgets have no parent yet. The layout adopts them and puts them between the tab row
    // and the open tab's page, so they stay in view whichever tab is open.
    QList<QWidget *> children;
    if (const QString cover = detailRecordText(fields.value(u"coverBase64")); !cover.isEmpty())
        children << new MarketDetailSection({.key = QStringLiteral("community-detail-cover")}, marketCover(cover));
    // Only a release whose attribution is an object gets the origin card. Author, version and link
    // in it describe the source listing, not the one being shown.
    if (const JsonValue attribution = latest.value(u"attribution"); attribution.isObject()) {
        const JsonObject source = attribution.asObject();
        QWidget *row = marketRow(nullptr, 10);
        row->layout()->addWidget(marketDetailText(marketplaceAuthorLabel(*store, detailRecordText(source.value(u"authorId"))) + QStringLiteral(" · v")
                                                      + detailRecordText(source.value(u"version")),
                                                  {.translate = false}, row));
        const QString original = detailRecordText(source.value(u"listingId"));
        // onOpen takes a kind and an id joined by a colon: a source listing abc is opened as
        // detail:abc, and onAuthor below uses author: in the same way. Without onOpen the click
        // does nothing.
        row->layout()->addWidget(marketDetailButton(QStringLiteral("查看原作品"), QStringLiteral("↗"), [this, original] {
            if (options_.onOpen)
                options_.onOpen(QStringLiteral("detail:") + original);
        }, {.key = QStringLiteral("community-detail-original")}, row));
        static_cast<QHBoxLayout *>(row->layout())->addStretch(1);
        children << detailCard(QStringLiteral("作品来源"), {row});
    }
    // An empty author id never counts as the viewer's own, even if the current id is empty too;
    // otherwise a listing without an author would lose its follow button.
    const bool self = !authorId.isEmpty() && authorId == store->currentAuthorId();
    QuantMarketplaceDetailLayout::Options layout;
    layout.key = QStringLiteral("community-detail-") + listingId;
    layout.fields = fields;
    layout.version = version;
    layout.views = 0;
    layout.downloads = store->downloads(listingId);
    layout.releaseCount = releases.size();
    layout.updatedAt = detailRecordText(latest.value(u"createdAt"));
    layout.author = marketplaceAuthorLabel(*store, authorId);
    layout.tab = tab_;
    layout.favorite = store->favorites().contains(listingId);
    layout.following = store->follows().contains(authorId);
    // A click only stores the name and asks for a rebuild. As the name is kept in tab_, the next
    // layout opens on that tab.
    layout.onTab = [this](QString name) {
        tab_ = std::move(name);
        scheduleRebuild();
    };
    // While busy_ is set the callback stays empty, so this button cannot start a second toggle.
    // The closure holds its own reference to the store, which keeps the store alive for the call.
    if (!busy_)
        layout.onFavorite = [this, store, listingId] { run([store, listingId] { return store->toggleFavorite(listingId); }); };
    layout.onShare = [this, listing, fields, version] { share(listing, fields, version); };
    layout.onAuthor = [this, authorId] {
        if (options_.onOpen)
            options_.onOpen(QStringLiteral("author:") + authorId);
    };
    // The layout leaves out the follow button when onFollow is empty, which is how the viewer's
    // own listing comes without one.
    if (!self)
        layout.onFollow = [this, store, authorId] { run([store, authorId] { return store->toggleFollow(authorId); }); };
    // This needs all three: no action under way, a published listing and a host that can acquire.
    // onAcquire is copied into the inner closure, so the action does not read options_ through
    // this when it runs.
    if (!busy_ && published && options_.onAcquire)
        layout.onAcquire = [this, listingId, version] {
            run([onAcquire = options_.onAcquire, listingId, version] { return onAcquire(listingId, version); });
        };
    layout.children = children;
    // Listing and fields are captured by value, so a tab built later shows the same data as the
    // hero above it.
    layout.tabContent = [this, listing, fields, listingId](const QString &tab) { return tabContent(tab, listingId, listing, fields); };
    // The constructor already builds the open tab, so tabContent runs before detailPage_ is
    // assigned; the tab builders must not rely on it.
    detailPage_ = new QuantMarketplaceDetailLayout(std::move(layout), content_);
    return {detailPage_};
}

// The names must match QuantMarketplaceDetailLayout::tabs character for character. An unknown name
// gives null, and showTab then removes its empty entry and shows no page.
QWidget *QuantMarketplaceCommunity::tabContent(const QString &tab, const QString &listingId, const JsonObject &listing, const JsonObject &fields)
{
    if (tab == u"作品介绍")
        return introduction(fields);
    if (tab == u"回测结果") {
        const JsonValue record = fields.value(u"backtest");
        return detailCard(QStringLiteral("回测结果"), {record.isObject() ? static_cast<QWidget *>(new QuantMarketplaceBacktest(record.asObject()))
                                                                        : marketDetailText(QStringLiteral("未提供回测成绩"), {.muted = true})});
    }
    if (tab == u"参数与逻辑") {
        // Remembers which project text the tab was built from, or nothing when no copy is at hand.
        // parameters reads the same shown_ straight after, so the two agree.
        parametersProject_ = shown_ ? shown_->project : std::nullopt;
        return parameters();
    }
    if (tab == u"版本记录")
        return versions(listing);
    if (tab == u"讨论")
        return discussion(listingId);
    return nullptr;
}

QWidget *QuantMarketplaceCommunity::introduction(const JsonObject &fields)
{
    const MarketDetailColours colours = MarketDetailColours::of(this);
    QList<QWidget *> cards;
    // std::pair decays the keys to plain char16_t pointers, so the three entries have one type
    // although the keys differ in length, as a braced list in a range loop requires.
    for (const auto &[title, key] : {std::pair{QStringLiteral("策略说明"), u"description"}, std::pair{QStringLiteral("使用方法"), u"usage"},
                                     std::pair{QStringLiteral("风险与适用限制"), u"risks"}})
        cards << detailCard(title, {typed(detailRecordText(fields.value(QStringView(key))))});
    QList<MarketTextRow> rights;
    // Refused permissions are listed too, with ⊘ in the muted colour in place of a green ✓. The
    // text beside the sign keeps the normal colour in both cases.
    for (const MarketPermission &permission : marketPermissions(fields)) {
        rights.append({permission.granted ? QStringLiteral("✓") : QStringLiteral("⊘"), quantWorkbenchFont(13),
                       permission.granted ? colours.green : colours.muted, permission.text, quantWorkbenchFont(13), colours.text});
    }
    auto *permissions = new MarketTextRows(std::move(rights), {.leadGap = 8, .rowGap = 10});
    permissions->setObjectName(QStringLiteral("community-detail-permissions"));
    cards << detailCard(QStringLiteral("使用权限"), {permissions});
    // The address is offered as selectable text with a copy button; nothing here opens it. An
    // empty address drops the whole card, while the three texts above keep their cards even when
    // empty.
    if (const QString video = detailRecordText(fields.value(u"video")); !video.isEmpty()) {
        FinancialText *address = marketDetailText(video, {.size = 13, .translate = false, .color = colours.blue});
        address->setObjectName(QStringLiteral("community-detail-video"));
        address->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QPushButton *copy = marketDetailButton(QStringLiteral("复制视频地址"), QStringLiteral("⧉"), [this, video] {
            // co_return makes the lambda a coroutine, so even this immediate action yields a task,
            // as the store calls passed to run do.
            run([video]() -> QCoro::Task<void> {
                QGuiApplication::clipboard()->setText(video);
                co_return;
            });
        }, {.key = QStringLiteral("community-detail-copy-video")});
        QWidget *actions = marketRow(nullptr, 8);
        copy->setParent(actions);
        actions->layout()->addWidget(copy);
        static_cast<QHBoxLayout *>(actions->layout())->addStretch(1);
        cards << detailCard(QStringLiteral("演示视频"), {address, actions});
    }
    return stack(cards, 12);
}

QWidget *QuantMarketplaceCommunity::parameters()
{
    QList<QWidget *> lines;
    // The records carry no project text: it is decoded from a copy at hand.
    const std::optional<QString> project = shown_ ? shown_->project : std::nullopt;
    if (project) {
        // The labels made in here have no parent yet, so if something throws after some were
        // added, the catch has to delete them itself. With two parameters listed before a throw,
        // both are deleted and the list is empty again.
        try {
            const std::unique_ptr<VisualStrategyDocument> draft = StrategyProjectFile::decodeText(*project);
            const MarketParameterSection section = marketParameterSection(*draft);
            for (const QString &parameter : section.parameters)
                lines << marketDetailText(parameter, {.size = 13, .translate = false});
            lines << marketDetailText(section.counts, {.muted = true, .size = 12, .translate = false});
            for (const QString &node : section.nodes)
                lines << marketDetailText(node, {.size = 12, .translate = false});
        } catch (const std::exception &) {
            // A text that does not decode shows only the note below.
            qDeleteAll(lines);
            lines.clear();
        }
    }
    // Added after the try, so it closes the card whether the project was missing, unreadable or
    // fully listed.
    lines << marketDetailText(QStringLiteral("加入我的策略后，可用现有可视化编辑器查看完整节点连接。"), {.muted = true, .size = 12});
    return detailCard(QStringLiteral("发布时的参数与规则"), lines);
}

QWidget *QuantMarketplaceCommunity::versions(const JsonObject &listing)
{
    const bool published = listing.value(u"status") == JsonValue("published");
    const QString listingId = detailRecordText(listing.value(u"id"));
    QList<QWidget *> blocks;
    for (const MarketReleaseBlock &release : marketReleaseBlocks(listing)) {
        QList<QWidget *> parts{marketDetailText(release.heading, {.size = 13, .translate = false, .weight = 600})};
        // A release without notes leaves no empty line.
        if (!release.notes.isEmpty())
            parts << typed(release.notes, 12, true);
        QWidget *actions = marketRow(nullptr, 8);
        if (release.backtest) {
            // The record is copied into the closure, since the click comes after this loop and its
            // reference to the release have ended.
            actions->layout()->addWidget(marketDetailButton(QStringLiteral("查看回测结果"), QString(),
                                                            [this, record = *release.backtest] { showBacktest(record); },
                                                            {.key = QStringLiteral("community-release-backtest-%1").arg(release.version)}, actions));
        }
        std::function<void()> acquire;
        // Each of these buttons acquires the version of its own row, older ones included, while
        // the one in the acquisition card takes the latest release.
        if (!busy_ && published && options_.onAcquire)
            acquire = [this, listingId, version = release.version] {
                run([onAcquire = options_.onAcquire, listingId, version] { return onAcquire(listingId, version); });
            };
        // The caption is joined from two translated halves around the number, so translation is
        // switched off for the result: version 3 reads 获取 v3 副本 in the source language.
        actions->layout()->addWidget(marketDetailButton(fullDesktopText(QStringLiteral("获取 v")) + QString::number(release.version)
                                                            + fullDesktopText(QStringLiteral(" 副本")),
                                                        QString(), std::move(acquire),
                                                        {.key = QStringLiteral("community-release-acquire-%1").arg(release.version), .translate = false},
                                                        actions));
        static_cast<QHBoxLayout *>(actions->layout())->addStretch(1);
        parts << actions;
        blocks << stack(parts, 6);
    }
    // The blocks go in as one child, so releases stand 14 px apart and the parts within one 6 px,
    // instead of the 10 px that detailCard puts between its children.
    return detailCard(QStringLiteral("已发布版本"), {stack(blocks, 14)});
}

QWidget *QuantMarketplaceCommunity::discussion(const QString &listingId)
{
    const std::shared_ptr<RemoteStrategyMarketplaceStore> store = options_.store;
    QList<QWidget *> parts;
    const QList<MarketDiscussionRow> rows = marketDiscussionRows(*store, listingId);
    if (rows.isEmpty())
        parts << marketDetailText(QStringLiteral("暂无讨论"), {.muted = true, .size = 12});
    if (!rows.isEmpty()) {
        // Picking a comment to answer stores its id in replyTo_. The rebuild then shows the cancel
        // button, and the id goes out with the next comment sent.
        auto *comments = new MarketDiscussionList([this](const QString &id) {
            replyTo_ = id;
            scheduleRebuild();
        });
        comments->setObjectName(QStringLiteral("community-comments"));
        comments->setRows(rows);
        parts << comments;
    }
    if (replyTo_) {
        QWidget *cancel = marketRow(nullptr, 8);
        cancel->layout()->addWidget(marketDetailButton(QStringLiteral("取消回复"), QString(), [this] {
            // Only the reply target is dropped; the text already in comment_ stays.
            replyTo_.reset();
            scheduleRebuild();
        }, {.key = QStringLiteral("community-reply-cancel")}, cancel));
        static_cast<QHBoxLayout *>(cancel->layout())->addStretch(1);
        parts << cancel;
    }
    // comment_ is a member placed into each new card, not made here. stack makes the card's column
    // its parent, so it has to be moved out before that column is deleted, or Qt deletes it too.
    // show undoes an earlier explicit hide, which the layout would otherwise respect.
    comment_->show();
    parts << comment_;
    QWidget *send = marketRow(nullptr, 8);
    static_cast<QHBoxLayout *>(send->layout())->addStretch(1);
    std::function<void()> post;
    if (!busy_) {
        post = [this, store, listingId] {
            // Sending can outlast this widget, so after the wait it is reached only through self.
            // Text and reply target are copied at the moment of the click, while the widget surely
            // exists.
            const QPointer<QuantMarketplaceCommunity> self(this);
            // Sent exactly as typed: the service decides what a comment may be.
            run([store, listingId, typedText = comment_->toPlainText(), reply = replyTo_, self]() -> QCoro::Task<void> {
                // An exception from the store skips the two resets below, so the text and the
                // reply target remain for another try. self is read from the closure after the
                // wait, so run must keep the closure alive until the coroutine ends.
                co_await store->comment(listingId, typedText, reply);
                if (self) {
                    self->comment_->clear();
                    self->replyTo_.reset();
                }
            });
        };
    }
    send->layout()->addWidget(marketDetailButton(QStringLiteral("发布讨论"), QString(), std::move(post),
                                                 {.key = QStringLiteral("community-comment-send"), .primary = true}, send));
    parts << send;
    return detailCard(QStringLiteral("讨论与作者回复"), parts);
}

void QuantMarketplaceCommunity::share(const JsonObject &listing, const JsonObject &fields, qint64 version)
{
    const QString title = detailRecordText(fields.value(u"title"));
    const QString summary = detailRecordText(fields.value(u"summary"));
    const QString author = marketplaceAuthorLabel(*options_.store, detailRecordText(listing.value(u"authorId")));
    QWidget *body = stack({marketDetailText(title + QStringLiteral(" · v") + QString::number(version), {.size = 16, .translate = false, .weight = 700}),
                           typed(summary), marketDetailText(fullDesktopText(QStringLiteral("作者：")) + author, {.translate = false}),
                           marketDetailText(QStringLiteral("公开网页与分享链接将在后端接入后提供。当前可复制作品介绍。"), {.muted = true, .size = 12})},
                          10);
    FullDesktopDialogOptions options;
    options.maxWidth = 600;
    options.confirmButtonKey = QStringLiteral("community-share-copy");
    // The text is put together now, from the same values as the preview, so the button needs
    // nothing from this page when it is pressed.
    std::function<bool()> copy = [shared = marketShareText(title, version, summary, author)] {
        QGuiApplication::clipboard()->setText(shared);
        return true;
    };
    showDetached(showFullDesktopDialog<bool>(this, QStringLiteral("分享预览 · 本地模拟"), body, QStringLiteral("复制作品介绍"), std::move(copy), options),
                 QStringLiteral("a listing's share preview"));
}

void QuantMarketplaceCommunity::showBacktest(const JsonObject &record)
{
    FullDesktopDialogOptions options;
    options.maxWidth = 780;
    // The record can only be read here, so there is no cancel label, and the confirm button 关闭
    // does nothing but return true.
    options.cancelLabel = std::nullopt;
    std::function<bool()> close = [] { return true; };
    QWidget *body = marketBacktestDialogContent(this, new QuantMarketplaceBacktest(record));
    showDetached(showFullDesktopDialog<bool>(this, QStringLiteral("回测结果"), body, QStringLiteral("关闭"), std::move(close), options),
                 QStringLiteral("a release's backtest"));
}

} // namespace tavrin
