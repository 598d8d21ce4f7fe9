#pragma once

#include <QString>

namespace tavrin {

// A setting a panel type offers; the label is a source text of the desktop
// text catalogue.
struct PanelSettingDefinition {
    QString key;
    QString label;
};

} // namespace tavrin
