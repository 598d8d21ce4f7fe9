#pragma once

#include <QStringView>

namespace tavrin {

// The roles that node kinds play in a strategy.
class CompositionNodeRole {
public:
    // "entry", "exit" and "cancelOrders": the nodes that trade.
    static bool isAction(QStringView kind);
    // "compare", "crossUp" and "crossDown".
    static bool isComparison(QStringView kind);
    // "and" and "or".
    static bool isConditionGroup(QStringView kind);
    // The kinds that may be created in a rule position: the comparisons,
    // the groups, "not", "wait" and "consecutive".
    static bool isConditionKind(QStringView kind);
};

} // namespace tavrin
