#pragma once

#include "app/modules/home/workbench/strategy/catalogue/composition_spec.h"

#include <QList>
#include <QStringView>

namespace tavrin {

// The one constant catalogue of the 41 node kinds, in palette order: labels,
// categories, help texts, typed ports and default settings. Loading,
// editing, validation and compilation all ask it what a kind is.
class CompositionCatalogue {
public:
    // Every entry, in catalogue order.
    static const QList<CompositionSpec> &entries();
    // The entry of that kind, or nullptr. Kinds are case-sensitive.
    static const CompositionSpec *find(QStringView kind);
    static bool contains(QStringView kind) { return find(kind) != nullptr; }
};

// The catalogue entry of the kind; FormatException "未知节点类型：" + kind
// for a kind outside the catalogue.
const CompositionSpec &compositionSpec(QStringView kind);

} // namespace tavrin
