#include "app/modules/home/widgets/marketplace/market_community_rows.h"

#include "app/modules/home/workbench/marketplace/marketplace_display.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/modules/home/workbench/marketplace/strategy_marketplace_store.h"

namespace tavrin {

namespace {

QString text(const JsonValue &value)
{
    return MarketplaceRecords::text(value);
}

// The latest release's shown fields, or none without releases.
JsonObject shownFields(const JsonObject &listing)
{
    const JsonArray releases = listing.value(u"releases").toArray();
    if (releases.isEmpty())
        return {};
    const JsonObject latest = releases.at(releases.size() - 1).toObject();
    return marketplaceDisplayFields(listing, latest.value(u"fields").toObject());
}

QString latestVersion(const JsonObject &listing)
{
    const JsonArray releases = listing.value(u"releases").toArray();
    return releases.isEmpty() ? QString() : QStringLiteral("v") + text(releases.at(releases.size() - 1).toObject().value(u"version"));
}

} // namespace

QString marketCommunityHeading(const QString &view)
{
    if (view == u"mine")
        return QStringLiteral("我的发布");
    if (view == u"acquired")
        return QStringLiteral("已获取");
    if (view == u"following")
        return QStringLiteral("关注动态");
    return QStringLiteral("详情");
}

QList<MarketCommunityRow> marketCommunityRows(const StrategyMarketplaceStore &store, const QString &view)
{
    QList<MarketCommunityRow> rows;
    if (view == u"mine") {
        const QString me = store.currentAuthorId();
        for (const JsonObject &listing : store.listings()) {
            if (me.isEmpty() || text(listing.value(u"authorId")) != me)
                continue;
            const QString id = text(listing.value(u"id"));
            const bool published = listing.value(u"status") == JsonValue("published");
            rows.append({text(shownFields(listing).value(u"title")), text(listing.value(u"status")) + QStringLiteral(" · ") + latestVersion(listing),
                         {published ? MarketCommunityAction{MarketCommunityAction::Kind::withdraw, QStringLiteral("下架"), id}
                                    : MarketCommunityAction{MarketCommunityAction::Kind::restore, QStringLiteral("重新上架"), id}}});
        }
        for (const JsonObject &draft : store.drafts()) {
            const QString id = text(draft.value(u"id"));
            QList<MarketCommunityAction> actions{{MarketCommunityAction::Kind::editDraft, QStringLiteral("继续编辑"), id}};
            // A draft waiting for review is not submitted again.
            if (draft.value(u"status") != JsonValue("review"))
                actions.append({MarketCommunityAction::Kind::submitDraft, QStringLiteral("提交审核"), id});
            rows.append({text(draft.value(u"fields").toObject().value(u"title")), text(draft.value(u"status")), actions});
        }
    } else if (view == u"acquired") {
        for (const JsonObject &acquisition : store.acquisitions()) {
            const QString local = text(acquisition.value(u"localName"));
            rows.append({local.isEmpty() ? text(acquisition.value(u"listingId")) : local,
                         QStringLiteral("v") + text(acquisition.value(u"version"))});
        }
    } else if (view == u"following") {
        for (const QString &author : store.follows())
            rows.append({store.nameFor(author), author});
    } else if (view.startsWith(u"detail:")) {
        const std::optional<JsonObject> listing = store.listing(view.mid(7));
        if (!listing)
            return rows;
        const JsonObject fields = shownFields(*listing);
        rows.append({text(fields.value(u"title")), text(fields.value(u"summary"))});
        if (const QString description = text(fields.value(u"description")); !description.isEmpty())
            rows.append({QString(), description});
        for (const JsonObject &comment : store.comments()) {
            if (text(comment.value(u"listingId")) == view.mid(7))
                rows.append({store.nameFor(text(comment.value(u"authorId"))), text(comment.value(u"text"))});
        }
    }
    return rows;
}

} // namespace tavrin
