/*
 * Answers a request for issues from a short list of earlier results, newest first, before running
 * the checks. A first pass looks for a kept content that shares its data with the asked one, a
 * second for one that differs only in node places, and otherwise CompositionIssues runs with the
 * memo held here. The pending-source flag must match as well, since it adds a sentence of its own.
 */
#include "app/modules/home/workbench/strategy/validation/composition_issue_cache.h"

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/validation/composition_issues.h"

namespace tavrin {
namespace {

constexpr qsizetype kKeptIssueLists = 4;

// Whether two contents differ at most in where their nodes are placed.
bool contentsDifferOnlyInNodePlaces(const CompositionContent &a, const CompositionContent &b)
{
    if (!sharesContentDataBesideNodes(a, b))
        return false;
    for (qsizetype i = 0; i < a.nodes.size(); ++i) {
        if (!a.nodes[i].sameApartFromPosition(b.nodes[i]))
            return false;
    }
    return true;
}

} // namespace

QStringList CompositionIssueCache::issues(const StrategyComposition &document)
{
    return issues(document.content(), document.hasPendingSource());
}

QStringList CompositionIssueCache::issues(const CompositionContent &content, bool pendingSource)
{
    // Kept lists cannot change in place while a copy is held here.
    for (const Kept &kept : std::as_const(kept_)) {
        if (kept.pendingSource == pendingSource && sharesContentData(kept.content, content))
            return kept.issues;
    }
    for (const Kept &kept : std::as_const(kept_)) {
        if (kept.pendingSource == pendingSource && contentsDifferOnlyInNodePlaces(kept.content, content)) {
            // Copied before keep() changes kept_, as the reference kept may not outlive that; the
            // return also ends the loop over the list.
            const QStringList moved = kept.issues;
            keep(Kept{content, pendingSource, moved});
            return moved;
        }
    }
    QStringList found = CompositionIssues::issues(content, pendingSource, &memo_);
    keep(Kept{content, pendingSource, found});
    return found;
}

void CompositionIssueCache::keep(Kept kept)
{
    kept_.prepend(std::move(kept));
    // A hit in the first pass does not move its entry forward, so the one dropped was stored
    // longest ago.
    if (kept_.size() > kKeptIssueLists)
        kept_.removeLast();
}

} // namespace tavrin
