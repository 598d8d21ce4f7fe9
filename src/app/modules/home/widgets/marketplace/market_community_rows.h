#pragma once

#include <QList>
#include <QString>

namespace tavrin {

class StrategyMarketplaceStore;

// What a row of the own publications offers: continue a draft, submit
// it, withdraw or restore a listing. `id` is the draft's or listing's.
struct MarketCommunityAction {
    enum class Kind { editDraft, submitDraft, withdraw, restore };
    Kind kind;
    QString label;
    QString id;

    friend bool operator==(const MarketCommunityAction &, const MarketCommunityAction &) = default;
};

// One line of a community view: a title and a detail, both the users' own
// text where they come from listings, comments or names, and its actions.
struct MarketCommunityRow {
    QString title;
    QString detail;
    QList<MarketCommunityAction> actions = {};

    friend bool operator==(const MarketCommunityRow &, const MarketCommunityRow &) = default;
};

// The heading of a view ("mine", "acquired", "following", "detail:" + id).
QString marketCommunityHeading(const QString &view);

// What a view lists from the store: the own listings and drafts, the
// acquired copies, the followed authors, or a listing with its comments.
QList<MarketCommunityRow> marketCommunityRows(const StrategyMarketplaceStore &store, const QString &view);

} // namespace tavrin
