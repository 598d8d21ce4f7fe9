#include "backend/endpoints/marketplace/marketplace_service.h"

#include "backend/demo/backend_state.h"

#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>

namespace tavrin {

namespace {

// The service's limits: project texts 8 MiB, cover images 512 KiB once
// decoded, backtest records 256 KiB of JSON text.
constexpr qsizetype maxContentsBytes = 8388608;
constexpr qsizetype maxCoverBytes = 524288;
constexpr qsizetype maxBacktestBytes = 262144;
constexpr qint64 maxPageSize = 50;

[[noreturn]] void refuse(int status, const char *code, const QString &detail)
{
    throw MarketRefusal{status, QString::fromLatin1(code), detail};
}

QString now()
{
    return Clock::current().now().toString(Qt::ISODateWithMs);
}

QString sha256Of(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void needUser(const QString &user)
{
    if (user.isEmpty())
        refuse(401, "UNAUTHORIZED", QStringLiteral("Sign in first"));
}

QString text(const JsonObject &body, QStringView key, int maxLength, bool required, const char *code)
{
    const JsonValue value = body.value(key);
    if (value.isNull() && !required)
        return {};
    if (!value.isString() || value.asString().size() > maxLength || (required && value.asString().trimmed().isEmpty()))
        refuse(400, code, key.toString() + QStringLiteral(" is missing or invalid"));
    return value.asString();
}

qint64 integer(const JsonObject &body, QStringView key, const char *code)
{
    const JsonValue value = body.value(key);
    const std::optional<qint64> number = value.isInteger() ? value.asNumber().toInt64() : std::nullopt;
    if (!number)
        refuse(400, code, key.toString() + QStringLiteral(" must be an integer"));
    return *number;
}

bool flag(const JsonObject &body, QStringView key)
{
    const JsonValue value = body.value(key);
    if (!value.isBool())
        refuse(400, "BAD_REQUEST", key.toString() + QStringLiteral(" must be true or false"));
    return value.asBool();
}

JsonArray textList(const QStringList &texts)
{
    JsonArray list;
    for (const QString &item : texts)
        list.append(item);
    return list;
}

// The kind of a project file from its manifest; refuses what is no project
// file of the terminal.
QString projectKind(const QString &contents)
{
    if (contents.toUtf8().size() > maxContentsBytes)
        refuse(413, "CONTENTS_TOO_LARGE", QStringLiteral("The project file is larger than 8 MiB"));
    JsonValue parsed;
    try {
        parsed = Json::parse(QStringView(contents));
    } catch (const FormatException &) {
        refuse(400, "INVALID_CONTENTS", QStringLiteral("The project file is not JSON"));
    }
    const JsonObject file = parsed.toObject();
    if (!file.value(u"format").isString() || !file.value(u"manifest").isObject() || !file.value(u"draft").isObject())
        refuse(400, "INVALID_CONTENTS", QStringLiteral("The text is no strategy project file"));
    return file.value(u"manifest").asObject().value(u"kind") == JsonValue("python-project") ? QStringLiteral("PYTHON")
                                                                                           : QStringLiteral("VISUAL");
}

void checkFields(const JsonObject &fields)
{
    const JsonValue title = fields.value(u"title");
    if (!title.isString() || title.asString().trimmed().isEmpty() || title.asString().size() > 120)
        refuse(400, "INVALID_FIELDS", QStringLiteral("A title of 1 to 120 characters is needed"));
    if (const JsonValue cover = fields.value(u"coverBase64"); !cover.isNull()) {
        if (!cover.isString())
            refuse(400, "INVALID_COVER", QStringLiteral("The cover must be Base64 text"));
        const auto decoded = QByteArray::fromBase64Encoding(cover.asString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || cover.asString().size() * 3 / 4 > maxCoverBytes + 3)
            refuse(400, "INVALID_COVER", QStringLiteral("The cover is no Base64 image"));
        if (decoded.decoded.size() > maxCoverBytes)
            refuse(413, "COVER_TOO_LARGE", QStringLiteral("The cover is larger than 512 KiB"));
    }
    if (const JsonValue backtest = fields.value(u"backtest"); !backtest.isNull()) {
        if (!backtest.isObject())
            refuse(400, "INVALID_BACKTEST", QStringLiteral("The backtest must be an object"));
        if (Json::compact(backtest).size() > maxBacktestBytes)
            refuse(413, "BACKTEST_TOO_LARGE", QStringLiteral("The backtest record is larger than 256 KiB"));
    }
}

bool containsFolded(const QString &haystack, const QString &needle)
{
    return haystack.contains(needle, Qt::CaseInsensitive);
}

} // namespace

QString MarketplaceService::authorName(const QString &authorId) const
{
    if (const auto member = state_.members.constFind(authorId); member != state_.members.constEnd() && member->name)
        return *member->name;
    if (const auto known = state_.authorNames.constFind(authorId); known != state_.authorNames.constEnd())
        return *known;
    if (const BackendAccount *account = backend_.accounts.byId(authorId); account && !account->profile.nickname.isEmpty())
        return account->profile.nickname;
    return QStringLiteral("Trader ") + authorId;
}

JsonObject MarketplaceService::listingJson(const MarketListing &listing) const
{
    JsonArray releases;
    for (const MarketRelease &release : listing.releases)
        releases.append(release.toJson());
    return JsonObject{{QStringLiteral("id"), listing.id},
                      {QStringLiteral("authorId"), listing.authorId},
                      {QStringLiteral("authorName"), authorName(listing.authorId)},
                      {QStringLiteral("sourceId"), listing.sourceId},
                      {QStringLiteral("status"), listing.published ? "PUBLISHED" : "WITHDRAWN"},
                      {QStringLiteral("releases"), std::move(releases)},
                      {QStringLiteral("installs"), listing.installs}};
}

JsonObject MarketplaceService::draftJson(const MarketDraft &draft) const
{
    JsonObject json{{QStringLiteral("id"), draft.id}};
    if (!draft.modelId.isEmpty())
        json.append(QStringLiteral("modelId"), draft.modelId);
    json.append(QStringLiteral("sourceId"), draft.sourceId);
    json.append(QStringLiteral("status"), draft.status);
    json.append(QStringLiteral("revision"), draft.revision);
    json.append(QStringLiteral("fields"), draft.fields);
    json.append(QStringLiteral("feedback"), draft.feedback);
    return json;
}

JsonObject MarketplaceService::commentJson(const MarketComment &comment) const
{
    return JsonObject{{QStringLiteral("id"), comment.id},
                      {QStringLiteral("modelId"), comment.modelId},
                      {QStringLiteral("authorId"), comment.authorId},
                      {QStringLiteral("authorName"), authorName(comment.authorId)},
                      {QStringLiteral("text"), comment.text},
                      {QStringLiteral("parent"), comment.parent ? JsonValue(*comment.parent) : JsonValue()},
                      {QStringLiteral("createdAt"), comment.createdAt}};
}

MarketListing &MarketplaceService::visibleListing(const QString &user, const QString &id)
{
    MarketListing *listing = state_.listing(id);
    if (!listing || (!listing->published && listing->authorId != user))
        refuse(404, "MODEL_NOT_FOUND", QStringLiteral("No such model"));
    return *listing;
}

MarketListing &MarketplaceService::ownListing(const QString &user, const QString &id)
{
    MarketListing *listing = state_.listing(id);
    if (!listing)
        refuse(404, "MODEL_NOT_FOUND", QStringLiteral("No such model"));
    if (listing->authorId != user)
        refuse(403, "NOT_OWNER", QStringLiteral("The model belongs to another author"));
    return *listing;
}

MarketDraft &MarketplaceService::ownDraft(const QString &user, const QString &id)
{
    MarketDraft *draft = state_.draft(id);
    if (!draft || draft->ownerId != user)
        refuse(404, "DRAFT_NOT_FOUND", QStringLiteral("No such draft"));
    return *draft;
}

MarketAcquisition &MarketplaceService::ownAcquisition(const QString &user, const QString &id)
{
    MarketAcquisition *acquisition = state_.acquisition(id);
    if (!acquisition || acquisition->userId != user)
        refuse(404, "ACQUISITION_NOT_FOUND", QStringLiteral("No such acquisition"));
    return *acquisition;
}

JsonValue MarketplaceService::me(const QString &user)
{
    needUser(user);
    const MarketMember member = state_.members.value(user);
    JsonArray models, drafts, acquisitions;
    for (const MarketListing &listing : state_.listings) {
        if (listing.authorId == user)
            models.append(listingJson(listing));
    }
    for (const MarketDraft &draft : state_.drafts) {
        if (draft.ownerId == user)
            drafts.append(draftJson(draft));
    }
    for (const MarketAcquisition &acquisition : state_.acquisitions) {
        if (acquisition.userId == user && acquisition.confirmed)
            acquisitions.append(acquisition.toJson());
    }
    return JsonObject{{QStringLiteral("userId"), user},
                      {QStringLiteral("profile"),
                       JsonObject{{QStringLiteral("name"), authorName(user)}, {QStringLiteral("bio"), member.bio}}},
                      {QStringLiteral("models"), std::move(models)},
                      {QStringLiteral("drafts"), std::move(drafts)},
                      {QStringLiteral("acquisitions"), std::move(acquisitions)},
                      {QStringLiteral("favorites"), textList(member.favorites)},
                      {QStringLiteral("follows"), textList(member.follows)}};
}

JsonValue MarketplaceService::catalogue(const QString &, const JsonObject &body)
{
    const QString query = text(body, u"query", 200, false, "BAD_REQUEST").trimmed();
    const QString sort = body.contains(u"sort") ? text(body, u"sort", 40, true, "BAD_REQUEST") : QStringLiteral("TRENDING");
    if (sort != u"TRENDING" && sort != u"NEWEST" && sort != u"MOST_INSTALLED")
        refuse(400, "INVALID_SORT", QStringLiteral("Unknown sort order"));
    const QString asset = text(body, u"asset", 80, false, "BAD_REQUEST");
    const QString kind = text(body, u"kind", 20, false, "BAD_REQUEST");
    const QString pricing = text(body, u"pricing", 20, false, "BAD_REQUEST");
    std::optional<QStringList> ids;
    if (const JsonValue list = body.value(u"ids"); !list.isNull()) {
        if (!list.isArray() || list.asArray().size() > 1000)
            refuse(400, "BAD_REQUEST", QStringLiteral("ids must be a list of texts"));
        ids.emplace();
        for (const JsonValue &id : list.asArray()) {
            if (!id.isString())
                refuse(400, "BAD_REQUEST", QStringLiteral("ids must be a list of texts"));
            ids->append(id.asString());
        }
    }
    const qint64 page = body.contains(u"page") ? integer(body, u"page", "BAD_REQUEST") : 0;
    const qint64 size = body.contains(u"size") ? integer(body, u"size", "BAD_REQUEST") : maxPageSize;
    if (page < 0 || size < 1 || size > maxPageSize)
        refuse(400, "BAD_REQUEST", QStringLiteral("page must be 0 or more and size 1 to 50"));

    QList<const MarketListing *> found;
    for (const MarketListing &listing : state_.listings) {
        if (!listing.published || listing.releases.isEmpty() || (ids && !ids->contains(listing.id)))
            continue;
        const MarketRelease &latest = listing.releases.last();
        const JsonObject &fields = latest.fields;
        if (!query.isEmpty() && !containsFolded(fields.value(u"title").toString(), query)
            && !containsFolded(fields.value(u"summary").toString(), query)
            && !containsFolded(authorName(listing.authorId), query))
            continue;
        if (!asset.isEmpty() && fields.value(u"asset").toString() != asset)
            continue;
        if (!kind.isEmpty() && latest.kind != kind)
            continue;
        // Every acquisition is a free copy.
        if (!pricing.isEmpty() && pricing != u"FREE")
            continue;
        found.append(&listing);
    }
    const auto favoriteCount = [this](const MarketListing *listing) {
        qint64 count = 0;
        for (const MarketMember &member : state_.members)
            count += member.favorites.contains(listing->id) ? 1 : 0;
        return count;
    };
    std::stable_sort(found.begin(), found.end(), [&](const MarketListing *a, const MarketListing *b) {
        const QString newestA = a->releases.last().createdAt;
        const QString newestB = b->releases.last().createdAt;
        if (sort == u"NEWEST")
            return newestA > newestB;
        if (sort == u"MOST_INSTALLED")
            return a->installs > b->installs;
        const qint64 scoreA = 2 * a->installs + favoriteCount(a);
        const qint64 scoreB = 2 * b->installs + favoriteCount(b);
        return scoreA != scoreB ? scoreA > scoreB : newestA > newestB;
    });
    JsonArray items;
    const qint64 first = page * size;
    for (qint64 index = first; index < std::min<qint64>(first + size, found.size()); ++index)
        items.append(listingJson(*found.at(index)));
    return JsonObject{{QStringLiteral("items"), std::move(items)},
                      {QStringLiteral("hasMore"), first + size < found.size()}};
}

JsonValue MarketplaceService::model(const QString &user, const QString &id)
{
    return listingJson(visibleListing(user, id));
}

JsonValue MarketplaceService::comments(const QString &user, const QString &id)
{
    visibleListing(user, id);
    JsonArray list;
    for (const MarketComment &comment : state_.comments) {
        if (comment.modelId == id)
            list.append(commentJson(comment));
    }
    return list;
}

JsonValue MarketplaceService::postComment(const QString &user, const QString &id, const JsonObject &body)
{
    needUser(user);
    visibleListing(user, id);
    const QString said = text(body, u"text", 2000, true, "INVALID_COMMENT").trimmed();
    std::optional<QString> parent;
    if (const JsonValue answered = body.value(u"parent"); !answered.isNull()) {
        const auto known = std::find_if(state_.comments.cbegin(), state_.comments.cend(), [&](const MarketComment &c) {
            return answered.isString() && c.id == answered.asString() && c.modelId == id;
        });
        if (known == state_.comments.cend())
            refuse(400, "INVALID_PARENT", QStringLiteral("The answered comment is not on this model"));
        parent = answered.asString();
    }
    MarketComment comment{state_.newId(QStringLiteral("c")), id, user, said, parent, now()};
    state_.comments.append(comment);
    return commentJson(comment);
}

JsonValue MarketplaceService::favorite(const QString &user, const QString &id, const JsonObject &body)
{
    needUser(user);
    const bool enabled = flag(body, u"enabled");
    visibleListing(user, id);
    QStringList &favorites = state_.members[user].favorites;
    favorites.removeAll(id);
    if (enabled)
        favorites.append(id);
    return textList(favorites);
}

JsonValue MarketplaceService::follow(const QString &user, const QString &id, const JsonObject &body)
{
    needUser(user);
    const bool enabled = flag(body, u"enabled");
    const bool known = state_.authorNames.contains(id) || backend_.accounts.byId(id)
                    || std::any_of(state_.listings.cbegin(), state_.listings.cend(),
                                   [&id](const MarketListing &listing) { return listing.authorId == id; });
    if (!known)
        refuse(404, "AUTHOR_NOT_FOUND", QStringLiteral("No such author"));
    QStringList &follows = state_.members[user].follows;
    follows.removeAll(id);
    if (enabled)
        follows.append(id);
    return textList(follows);
}

JsonValue MarketplaceService::profile(const QString &user, const JsonObject &body)
{
    needUser(user);
    const QString name = text(body, u"name", 60, true, "INVALID_PROFILE").trimmed();
    const QString bio = text(body, u"bio", 500, false, "INVALID_PROFILE");
    MarketMember &member = state_.members[user];
    member.name = name;
    member.bio = bio;
    return JsonValue();
}

JsonValue MarketplaceService::saveDraft(const QString &user, const JsonObject &body)
{
    needUser(user);
    const QString sourceId = text(body, u"sourceId", 200, true, "BAD_REQUEST");
    const JsonValue fields = body.value(u"fields");
    if (!fields.isObject())
        refuse(400, "INVALID_FIELDS", QStringLiteral("fields must be an object"));
    checkFields(fields.asObject());
    const QString contents = text(body, u"contents", maxContentsBytes, true, "INVALID_CONTENTS");
    projectKind(contents);
    const QString modelId = text(body, u"modelId", 200, false, "BAD_REQUEST");
    if (!modelId.isEmpty())
        ownListing(user, modelId);
    MarketDraft *draft = nullptr;
    if (body.contains(u"id")) {
        draft = &ownDraft(user, text(body, u"id", 200, true, "BAD_REQUEST"));
        if (integer(body, u"expectedRevision", "BAD_REQUEST") != draft->revision)
            refuse(409, "REVISION_CONFLICT", QStringLiteral("The draft was changed meanwhile"));
        if (!draft->modelId.isEmpty() && !modelId.isEmpty() && draft->modelId != modelId)
            refuse(409, "MODEL_CONFLICT", QStringLiteral("The draft updates another model"));
    } else {
        state_.drafts.append(MarketDraft{state_.newId(QStringLiteral("d")), user, {}, {}, {}, 0, {}, {}, {}});
        draft = &state_.drafts.last();
    }
    if (!modelId.isEmpty())
        draft->modelId = modelId;
    draft->sourceId = sourceId;
    draft->fields = fields.asObject();
    draft->contents = contents;
    draft->status = QStringLiteral("DRAFT");
    draft->feedback.clear();
    ++draft->revision;
    return JsonObject{{QStringLiteral("id"), draft->id}, {QStringLiteral("revision"), draft->revision}};
}

JsonValue MarketplaceService::draftSource(const QString &user, const QString &id)
{
    needUser(user);
    const MarketDraft &draft = ownDraft(user, id);
    return JsonObject{{QStringLiteral("contents"), draft.contents}, {QStringLiteral("sha256"), sha256Of(draft.contents)}};
}

void MarketplaceService::publish(MarketDraft &draft)
{
    MarketListing *listing = draft.modelId.isEmpty() ? nullptr : state_.listing(draft.modelId);
    if (!listing) {
        state_.listings.append(MarketListing{state_.newId(QStringLiteral("m")), draft.ownerId, draft.sourceId, true, {}, 0});
        listing = &state_.listings.last();
        draft.modelId = listing->id;
    }
    const qint64 version = listing->releases.isEmpty() ? 1 : listing->releases.last().version + 1;
    listing->sourceId = draft.sourceId;
    listing->releases.append(MarketRelease{listing->id, version, sha256Of(draft.contents), projectKind(draft.contents),
                                           draft.fields, now(), authorName(draft.ownerId), draft.contents});
    draft.status = QStringLiteral("PUBLISHED");
}

JsonValue MarketplaceService::submit(const QString &user, const QString &id, const JsonObject &body)
{
    needUser(user);
    MarketDraft &draft = ownDraft(user, id);
    if (integer(body, u"revision", "BAD_REQUEST") != draft.revision)
        refuse(409, "REVISION_CONFLICT", QStringLiteral("The draft was changed meanwhile"));
    if (draft.status != u"DRAFT")
        refuse(409, "ALREADY_SUBMITTED", QStringLiteral("The draft was submitted already"));
    if (state_.holdInReview)
        draft.status = QStringLiteral("REVIEW");
    else
        publish(draft);
    return JsonObject{{QStringLiteral("id"), draft.id}, {QStringLiteral("status"), draft.status}};
}

JsonValue MarketplaceService::withdraw(const QString &user, const QString &id, bool restore)
{
    needUser(user);
    MarketListing &listing = ownListing(user, id);
    if (listing.published == restore)
        refuse(409, restore ? "ALREADY_PUBLISHED" : "NOT_PUBLISHED", QStringLiteral("The model is in that state already"));
    listing.published = restore;
    return JsonValue();
}

JsonValue MarketplaceService::acquire(const QString &user, const QString &id, const JsonObject &body)
{
    needUser(user);
    static const QRegularExpression keyPattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{48}")));
    const qint64 version = integer(body, u"version", "BAD_REQUEST");
    const QString key = text(body, u"idempotencyKey", 48, true, "INVALID_IDEMPOTENCY_KEY");
    if (!keyPattern.match(key).hasMatch())
        refuse(400, "INVALID_IDEMPOTENCY_KEY", QStringLiteral("The key must be 48 lower-case hex digits"));
    const MarketListing &listing = visibleListing(user, id);
    const auto release = std::find_if(listing.releases.cbegin(), listing.releases.cend(),
                                      [version](const MarketRelease &r) { return r.version == version; });
    if (!listing.published || release == listing.releases.cend())
        refuse(404, "RELEASE_NOT_FOUND", QStringLiteral("No such published release"));
    MarketAcquisition *granted = nullptr;
    for (MarketAcquisition &known : state_.acquisitions) {
        if (known.userId == user && known.idempotencyKey == key)
            granted = &known;
    }
    if (granted && (granted->modelId != id || granted->version != version))
        refuse(409, "IDEMPOTENCY_CONFLICT", QStringLiteral("The key was used for another release"));
    if (!granted) {
        state_.acquisitions.append(MarketAcquisition{state_.newId(QStringLiteral("a")), user, id, version, key, {}, {},
                                                     now(), false});
        granted = &state_.acquisitions.last();
    }
    return JsonObject{{QStringLiteral("id"), granted->id},
                      {QStringLiteral("sha256"), release->sha256},
                      {QStringLiteral("delivery"), "EDITABLE"}};
}

JsonValue MarketplaceService::package(const QString &user, const QString &id)
{
    needUser(user);
    const MarketAcquisition &acquisition = ownAcquisition(user, id);
    const MarketListing *listing = state_.listing(acquisition.modelId);
    for (const MarketRelease &release : listing ? listing->releases : QList<MarketRelease>()) {
        if (release.version == acquisition.version)
            return JsonObject{{QStringLiteral("release"), release.toJson()}, {QStringLiteral("contents"), release.contents}};
    }
    refuse(404, "RELEASE_NOT_FOUND", QStringLiteral("The release is gone"));
}

JsonValue MarketplaceService::confirm(const QString &user, const QString &id, const JsonObject &body)
{
    needUser(user);
    MarketAcquisition &acquisition = ownAcquisition(user, id);
    const QString localName = text(body, u"localName", 120, true, "BAD_REQUEST");
    const QString projectId = text(body, u"projectId", 200, true, "BAD_REQUEST");
    if (!acquisition.confirmed) {
        acquisition.confirmed = true;
        acquisition.localName = localName;
        acquisition.projectId = projectId;
        if (MarketListing *listing = state_.listing(acquisition.modelId))
            ++listing->installs;
    }
    return acquisition.toJson();
}

} // namespace tavrin
