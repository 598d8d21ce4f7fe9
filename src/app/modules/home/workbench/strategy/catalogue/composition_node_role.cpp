/*
 * Sorts node kinds into roles by exact, case-sensitive name, with false for an unknown kind.
 * isConditionKind builds on the comparison and group tests, so a kind added to either becomes a
 * condition as well.
 */
#include "app/modules/home/workbench/strategy/catalogue/composition_node_role.h"

namespace tavrin {

bool CompositionNodeRole::isAction(QStringView kind)
{
    return kind == u"entry" || kind == u"exit" || kind == u"cancelOrders";
}

bool CompositionNodeRole::isComparison(QStringView kind)
{
    return kind == u"compare" || kind == u"crossUp" || kind == u"crossDown";
}

bool CompositionNodeRole::isConditionGroup(QStringView kind)
{
    return kind == u"and" || kind == u"or";
}

bool CompositionNodeRole::isConditionKind(QStringView kind)
{
    return isComparison(kind) || isConditionGroup(kind) || kind == u"not" || kind == u"wait"
           || kind == u"consecutive";
}

} // namespace tavrin
