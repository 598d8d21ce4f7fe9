#pragma once

#include "app/modules/home/workbench/strategy/document/composition_node.h"

#include <QStringList>
#include <QStringView>

namespace tavrin {

// The value types a node setting accepts: the parameter types it may refer
// to, and what the editor offers when a setting is bound to a parameter.
class CompositionSettingTypes {
public:
    // The accepted type names, never "bool" except where the node's own
    // "type" setting says so for "initial" and "value".
    static QStringList settingTypes(const CompositionNode &node, QStringView setting);
    // "period", "fast", "slow", "signal" and "bars".
    static bool isPeriodSetting(QStringView setting);
    // Settings that never hold parameter references, even when their value
    // begins with "$": label, symbol, timeframe, datasets, orderTag,
    // signature and functionId.
    static bool isReferenceExempt(QStringView setting);
};

} // namespace tavrin
