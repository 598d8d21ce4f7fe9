#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

class StrategyMarketplaceStore;
class VisualStrategyDocument;

// A record's integer member; anything else counts as 0.
qint64 marketRecordInteger(const JsonValue &value);

// What a button of a community view does. `id` is the draft's, listing's,
// author's or source's id; `version` the release an acquisition asks for.
struct MarketCommunityAction {
    enum class Kind { editDraft, submitDraft, withdraw, restore, openDetail, openAuthor, acquire, publish, update, follow, editProfile };
    Kind kind;
    QString label;
    QString id;
    qint64 version = 0;
    bool primary = false;
    bool enabled = true;

    // Through the page's one-at-a-time run; "准备更新" and "发布作品" are not.
    bool throughRun() const { return kind != Kind::openDetail && kind != Kind::openAuthor && kind != Kind::publish && kind != Kind::update; }
    QString key() const;

    friend bool operator==(const MarketCommunityAction &, const MarketCommunityAction &) = default;
};

struct MarketCommunityLine {
    QString text;
    bool muted = false;

    friend bool operator==(const MarketCommunityLine &, const MarketCommunityLine &) = default;
};

// One card of a community view, its texts ready to show: fixed texts in the
// interface language, the users' own (titles, names, bios, summaries) as
// typed. A card without a title is a bare line.
struct MarketCommunityCard {
    QString title;
    QList<MarketCommunityLine> lines = {};
    QList<MarketCommunityAction> actions = {};

    friend bool operator==(const MarketCommunityCard &, const MarketCommunityCard &) = default;
};

struct MarketCommunityContext {
    bool busy = false;
    bool canPublish = true;
};

// The cards of the followed authors, acquired copies, own publications
// ("mine") or an author's page ("author:" + id); any other text is the
// followed authors.
QList<MarketCommunityCard> marketCommunityCards(const StrategyMarketplaceStore &store, const QString &view, MarketCommunityContext context = {});

// The top bar's title of a listing's detail: its latest release's stored
// "title", or "作品不存在".
QString marketDetailTitle(const StrategyMarketplaceStore &store, const QString &listingId);

// A comment of a listing's discussion: replies are indented one level.
struct MarketDiscussionRow {
    QString id;
    QString heading;
    QString text;
    bool reply = false;

    friend bool operator==(const MarketDiscussionRow &, const MarketDiscussionRow &) = default;
};
QList<MarketDiscussionRow> marketDiscussionRows(const StrategyMarketplaceStore &store, const QString &listingId);

// A release of the version list, newest first.
struct MarketReleaseBlock {
    qint64 version = 0;
    QString heading;
    QString notes;
    std::optional<JsonObject> backtest;

    friend bool operator==(const MarketReleaseBlock &, const MarketReleaseBlock &) = default;
};
QList<MarketReleaseBlock> marketReleaseBlocks(const JsonObject &listing);

// The three usage rights of a release's display fields; only the boolean
// true grants one.
struct MarketPermission {
    QString text;
    bool granted = false;

    friend bool operator==(const MarketPermission &, const MarketPermission &) = default;
};
QList<MarketPermission> marketPermissions(const JsonObject &fields);

// The parameters and rules of a decoded project: "label：value" lines, the
// node and wire counts, and one line per node with its settings.
struct MarketParameterSection {
    QStringList parameters;
    QString counts;
    QStringList nodes;

    friend bool operator==(const MarketParameterSection &, const MarketParameterSection &) = default;
};
MarketParameterSection marketParameterSection(const VisualStrategyDocument &draft);

// What the share preview copies: title and version, summary, author.
QString marketShareText(const QString &title, qint64 version, const QString &summary, const QString &author);

} // namespace tavrin
