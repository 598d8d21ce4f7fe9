/*
 * Turns marketplace records into plain row data: cards for the community views, discussion rows,
 * release blocks, permissions, strategy parameters and share text. marketCommunityCards() picks a
 * builder by the view string, and the builder appends cards in display order to one list. The
 * store is only read; a card's actions carry a kind and an id for whoever handles the press.
 * Listings pass hasReleases() before their latest release is read, and versions go through
 * marketRecordInteger(), which turns unusable numbers into 0.
 */
#include "app/modules/home/widgets/marketplace/market_community_rows.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/workbench/marketplace/marketplace_display.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/modules/home/workbench/marketplace/strategy_marketplace_store.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"

namespace tavrin {

namespace {

QString rowText(const JsonValue &value)
{
    return MarketplaceRecords::text(value);
}

// The literals hold Chinese text in UTF-8, so they must be decoded as such before the lookup.
QString tr(const char *source)
{
    return fullDesktopText(QString::fromUtf8(source));
}

// Guards StrategyMarketplaceStore::latest(): calls to it in this code come after this check. An
// empty list, or one whose last entry is not an object, counts as no release.
bool hasReleases(const JsonObject &listing)
{
    const JsonArray releases = listing.value(u"releases").toArray();
    return !releases.isEmpty() && releases.at(releases.size() - 1).isObject();
}

// 0 stands for a listing without a usable release as well as for an unreadable version.
qint64 latestVersion(const JsonObject &listing)
{
    return hasReleases(listing) ? marketRecordInteger(StrategyMarketplaceStore::latest(listing).value(u"version")) : 0;
}

// The release's fields pass through marketplaceDisplayFields(), so cards built here show its
// result and not the raw record.
JsonObject shownFields(const JsonObject &listing)
{
    if (!hasReleases(listing))
        return {};
    return marketplaceDisplayFields(listing, StrategyMarketplaceStore::latest(listing).value(u"fields").toObject());
}

// Any other status, or none, counts as not published.
bool published(const JsonObject &listing)
{
    return listing.value(u"status") == JsonValue("published");
}

// A published listing's card: its title and version, its summary, a way in.
MarketCommunityCard listingCard(const JsonObject &listing)
{
    const JsonObject fields = shownFields(listing);
    return {rowText(fields.value(u"title")) + QStringLiteral(" · v") + QString::number(latestVersion(listing)),
            {{rowText(fields.value(u"summary"))}},
            {{MarketCommunityAction::Kind::openDetail, tr("查看作品"), rowText(listing.value(u"id"))}}};
}

// The head card comes first even when nobody is followed; it then holds a hint in place of the
// author buttons, and no listing can match. Listing cards keep the store's order and are not
// grouped by author.
void followed(const StrategyMarketplaceStore &store, QList<MarketCommunityCard> &cards)
{
    const QStringList follows = store.follows();
    MarketCommunityCard head{tr("我关注的作者")};
    if (follows.isEmpty())
        head.lines.append({tr("还没有关注作者"), true});
    for (const QString &author : follows)
        head.actions.append({MarketCommunityAction::Kind::openAuthor, marketplaceAuthorLabel(store, author), author});
    cards.append(head);
    for (const JsonObject &listing : store.listings()) {
        if (follows.contains(rowText(listing.value(u"authorId"))) && published(listing) && hasReleases(listing))
            cards.append(listingCard(listing));
    }
}

// The explanatory card always leads; with no acquisitions a card without a title says so.
void acquired(const StrategyMarketplaceStore &store, MarketCommunityContext context, QList<MarketCommunityCard> &cards)
{
    cards.append({tr("已获取的策略"), {{tr("每次获取创建独立副本，更新不会覆盖本地修改。"), true}}});
    const QList<JsonObject> acquisitions = store.acquisitions();
    if (acquisitions.isEmpty())
        cards.append({QString(), {{tr("暂无获取记录")}}});
    // Walks backwards, so the last record in the store's list is shown first. The list is held in
    // a local, which keeps the iterators valid through the loop.
    for (auto it = acquisitions.crbegin(); it != acquisitions.crend(); ++it) {
        const qint64 version = marketRecordInteger(it->value(u"version"));
        MarketCommunityCard card{rowText(it->value(u"localName")) + tr(" · 来源 v") + QString::number(version),
                                 {{rowText(it->value(u"createdAt")), true}}};
        const QString listingId = rowText(it->value(u"listingId"));
        // The source listing may be gone or have no usable release. The card then keeps only the
        // local name, the source version and the time, with no actions.
        if (const std::optional<JsonObject> listing = store.listing(listingId); listing && hasReleases(*listing)) {
            const qint64 latest = latestVersion(*listing);
            card.lines.append({tr("当前市场版本 v") + QString::number(latest)});
            card.actions.append({MarketCommunityAction::Kind::openDetail, tr("查看来源"), listingId});
            // Only an older copy gets this action: a copy from v2 of a listing now at v3 does, one
            // from v3 does not. An unreadable version counts as 0 and so is older than any
            // positive one. The action carries the latest version, and its last value is true only
            // while the context is not busy and the listing is published.
            if (version < latest) {
                card.actions.append({MarketCommunityAction::Kind::acquire, tr("获取新版副本"), listingId, latest, true,
                                     !context.busy && published(*listing)});
            }
        }
        cards.append(card);
    }
}

// Shows a summary card first, then drafts, then own listings. The listings are collected before
// any card is made because the summary needs their published count.
void own(const StrategyMarketplaceStore &store, MarketCommunityContext context, QList<MarketCommunityCard> &cards)
{
    const QString me = store.currentAuthorId();
    const QList<JsonObject> drafts = store.drafts();
    QList<JsonObject> mine;
    qsizetype live = 0;
    for (const JsonObject &listing : store.listings()) {
        // Without a current author nothing is taken as own; otherwise an empty id would match
        // listings whose author id reads as empty.
        if (me.isEmpty() || rowText(listing.value(u"authorId")) != me || !hasReleases(listing))
            continue;
        mine.append(listing);
        live += published(listing) ? 1 : 0;
    }
    // The draft figure includes drafts under review, while the second counts published listings
    // only: two drafts and three listings, one of them withdrawn, show 2 and 2.
    cards.append({tr("我的发布"),
                  {{tr("发布草稿 ") + QString::number(drafts.size()) + tr(" · 已发布 ") + QString::number(live), true}},
                  {{MarketCommunityAction::Kind::publish, tr("发布作品"), QString(), 0, true, context.canPublish}}});
    for (const JsonObject &draft : drafts) {
        const QString id = rowText(draft.value(u"id"));
        const bool review = draft.value(u"status") == JsonValue("review");
        MarketCommunityCard card{rowText(draft.value(u"fields").toObject().value(u"title")) + QStringLiteral(" · ") + tr(review ? "待审核" : "发布草稿")};
        // Feedback gets a line only when it is present and not empty, so no blank line appears.
        if (const JsonValue feedback = draft.value(u"feedback"); !feedback.isNull() && !rowText(feedback).isEmpty())
            card.lines.append({rowText(feedback)});
        card.actions.append({MarketCommunityAction::Kind::editDraft, tr("继续编辑"), id});
        // A draft already under review cannot be submitted again from its card, but it can still
        // be edited.
        if (!review)
            card.actions.append({MarketCommunityAction::Kind::submitDraft, tr("提交审核"), id});
        cards.append(card);
    }
    // Read once for all the listings below.
    const QStringList favorites = store.favorites();
    for (const JsonObject &listing : std::as_const(mine)) {
        const QString id = rowText(listing.value(u"id"));
        const bool live = published(listing);
        // The update action carries the listing's sourceId, while the other actions carry the
        // listing's own id. A listing that is not published is labelled as withdrawn, whatever its
        // status says, and offers restore in place of withdraw. The title is read straight from
        // the release, without marketplaceDisplayFields().
        cards.append({rowText(StrategyMarketplaceStore::latest(listing).value(u"fields").toObject().value(u"title")) + QStringLiteral(" · ")
                          + tr(live ? "已发布" : "已下架"),
                      {{QStringLiteral("v") + QString::number(latestVersion(listing)) + tr(" · 浏览 ") + QString::number(0) + tr(" · 获取 ")
                            + QString::number(store.downloads(id)) + QStringLiteral(" · ") + tr(favorites.contains(id) ? "本地已收藏" : "本地未收藏"),
                        true}},
                      {{MarketCommunityAction::Kind::openDetail, tr("查看作品"), id},
                       {MarketCommunityAction::Kind::update, tr("准备更新"), rowText(listing.value(u"sourceId"))},
                       live ? MarketCommunityAction{MarketCommunityAction::Kind::withdraw, tr("下架"), id}
                            : MarketCommunityAction{MarketCommunityAction::Kind::restore, tr("重新上架"), id}}});
    }
}

void author(const StrategyMarketplaceStore &store, const QString &id, QList<MarketCommunityCard> &cards)
{
    // An empty id is never the user's own page, even when there is no current author and both ids
    // are empty.
    const bool self = !id.isEmpty() && id == store.currentAuthorId();
    // Only the current author's page shows a bio from the store; other authors get a fixed text.
    MarketCommunityCard card{marketplaceAuthorLabel(store, id),
                             {{self ? store.authorBio() : tr("基础指标策略示例，用于本地模拟发布和使用流程。")}}};
    if (self)
        card.actions.append({MarketCommunityAction::Kind::editProfile, tr("编辑作者资料"), id});
    else
        card.actions.append({MarketCommunityAction::Kind::follow, tr(store.follows().contains(id) ? "已关注" : "关注作者"), id});
    cards.append(card);
    for (const JsonObject &listing : store.listings()) {
        if (rowText(listing.value(u"authorId")) == id && published(listing) && hasReleases(listing))
            cards.append(listingCard(listing));
    }
}

} // namespace

// Gives 0 for a value that is not an integer and for one that does not fit in qint64, so callers
// can compare and print without a check.
qint64 marketRecordInteger(const JsonValue &value)
{
    return value.isInteger() ? value.asNumber().toInt64().value_or(0) : 0;
}

// The same kind and id always give the same key. The kind enters as its enum number, so reordering
// the enum changes the keys. The id is filled in last, so a percent sign in it cannot be taken for
// a placeholder.
QString MarketCommunityAction::key() const
{
    return QStringLiteral("community-action-%1-%2").arg(int(kind)).arg(id);
}

QList<MarketCommunityCard> marketCommunityCards(const StrategyMarketplaceStore &store, const QString &view, MarketCommunityContext context)
{
    QList<MarketCommunityCard> cards;
    if (view == u"mine")
        own(store, context, cards);
    else if (view == u"acquired")
        acquired(store, context, cards);
    else if (view.startsWith(u"author:"))
        author(store, view.mid(7), cards);
    else
        followed(store, cards);
    return cards;
}

QString marketDetailTitle(const StrategyMarketplaceStore &store, const QString &listingId)
{
    // A missing listing and one without a usable release give the same "not found" text.
    const std::optional<JsonObject> listing = store.listing(listingId);
    if (!listing || !hasReleases(*listing))
        return tr("作品不存在");
    return rowText(StrategyMarketplaceStore::latest(*listing).value(u"fields").toObject().value(u"title"));
}

QList<MarketDiscussionRow> marketDiscussionRows(const StrategyMarketplaceStore &store, const QString &listingId)
{
    QList<MarketDiscussionRow> rows;
    // Comments keep the store's order, and replies are not moved under their parents.
    for (const JsonObject &comment : store.comments()) {
        if (rowText(comment.value(u"listingId")) != listingId)
            continue;
        // The row's last value marks a reply: the parent must be neither null nor empty text.
        const JsonValue parent = comment.value(u"parent");
        rows.append({rowText(comment.value(u"id")),
                     marketplaceAuthorLabel(store, rowText(comment.value(u"authorId"))) + QStringLiteral(" · ") + rowText(comment.value(u"createdAt")),
                     rowText(comment.value(u"text")), !parent.isNull() && !rowText(parent).isEmpty()});
    }
    return rows;
}

QList<MarketReleaseBlock> marketReleaseBlocks(const JsonObject &listing)
{
    QList<MarketReleaseBlock> blocks;
    const JsonArray releases = listing.value(u"releases").toArray();
    // Goes from the last release to the first. The index is signed, so an empty list starts at -1
    // and the loop does not run.
    for (qsizetype i = releases.size() - 1; i >= 0; --i) {
        const JsonObject release = releases.at(i).toObject();
        const JsonObject fields = release.value(u"fields").toObject();
        const qint64 version = marketRecordInteger(release.value(u"version"));
        // Only the notes pass through marketplaceDisplayFields(); the backtest below comes from
        // the release's own fields.
        MarketReleaseBlock block{version, QStringLiteral("v") + QString::number(version) + QStringLiteral(" · ") + rowText(release.value(u"createdAt")),
                                 rowText(marketplaceDisplayFields(listing, fields).value(u"notes")), std::nullopt};
        // Anything but an object leaves the block without a backtest, so the two cases can be told
        // apart.
        if (const JsonValue record = fields.value(u"backtest"); record.isObject())
            block.backtest = record.asObject();
        blocks.append(block);
    }
    return blocks;
}

QList<MarketPermission> marketPermissions(const JsonObject &fields)
{
    // Only a JSON true grants a right; a missing field, a string or a number counts as a refusal.
    const bool republish = fields.value(u"allowRepublish") == JsonValue(true);
    const bool commercial = fields.value(u"allowCommercial") == JsonValue(true);
    return {{tr("可查看逻辑、修改自用"), true},
            {tr(republish ? "允许保留来源后再次发布" : "不允许二次发布"), republish},
            {tr(commercial ? "允许商业使用" : "不允许商业使用"), commercial}};
}

MarketParameterSection marketParameterSection(const VisualStrategyDocument &draft)
{
    MarketParameterSection section;
    const StrategyComposition *composition = draft.composition();
    // A draft without a composition gets zero counts and empty lists.
    if (!composition) {
        section.counts = QStringLiteral("0") + tr(" 个节点 · ") + QStringLiteral("0") + tr(" 条连线");
        return section;
    }
    for (const CompositionParameter &parameter : composition->parameters())
        section.parameters << parameter.label + QStringLiteral("：") + parameter.value;
    section.counts = QString::number(composition->nodes().size()) + tr(" 个节点 · ") + QString::number(composition->wires().size()) + tr(" 条连线");
    // A node takes two lines, the label and kind and then its settings, as in "A · b" over "x=1 ·
    // y=2". Without settings the second line is empty, but the line break stays.
    for (const CompositionNode &node : composition->nodes()) {
        QStringList settings;
        for (const auto &[key, value] : node.settings)
            settings << key + QLatin1Char('=') + value;
        section.nodes << node.label + QStringLiteral(" · ") + node.kind + QLatin1Char('\n') + settings.join(QStringLiteral(" · "));
    }
    return section;
}

// Gives three lines: title with version, summary, author. Only the author prefix is translated
// here; the other texts are used as passed in.
QString marketShareText(const QString &title, qint64 version, const QString &summary, const QString &author)
{
    return title + QStringLiteral(" · v") + QString::number(version) + QLatin1Char('\n') + summary + QLatin1Char('\n') + tr("作者：") + author;
}

} // namespace tavrin
