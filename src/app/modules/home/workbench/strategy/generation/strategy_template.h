#pragma once

#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"

#include <QList>
#include <QString>

#include <memory>

namespace tavrin {

// A built-in strategy the gallery offers. Only the id drives instantiate;
// the other texts are for display.
struct StrategyTemplate {
    QString id;
    QString name;
    QString category;
    QString parameterSummary;
    QString entryRule;
    QString exitRule;

    // The six templates, in gallery order.
    static const QList<StrategyTemplate> &all();

    // A new, unsaved visual draft under the name whose composition holds a
    // long-only crossover strategy of this template, loaded without
    // history at revision 0. StateError "Unknown strategy template: " + id
    // for an id outside the six.
    std::unique_ptr<VisualStrategyDocument> instantiate(const QString &draftName) const;
};

} // namespace tavrin
