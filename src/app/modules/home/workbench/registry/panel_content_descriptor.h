#pragma once

#include "app/modules/home/workbench/registry/panel_setting_definition.h"
#include "app/modules/home/workbench/registry/panel_size.h"
#include "app/modules/home/workbench/registry/shared_panel_width.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace tavrin {

class PanelBuildContext;
class PanelInstanceState;

// One panel content type of a workspace: how the shell builds the content,
// its title, its sizes and whether its docked width is shared. The model
// knows neither the build context nor the content's class: the shell
// defines PanelBuildContext and returns its view as a QObject.
struct PanelContentDescriptor {
    using Builder = std::function<QObject *(PanelBuildContext &context, const PanelInstanceState &panel)>;

    // Not empty, e.g. "market.watchlist".
    QString typeId;
    // A source text of the desktop text catalogue.
    QString title;
    Builder builder;
    // The size a panel of this type takes when it starts to float.
    PanelSize defaultSize;
    // The smallest size the shell lets a panel of this type have.
    PanelSize minimumSize;
    QList<PanelSettingDefinition> settings;
    // The content draws its own title row and takes the frame's drag region.
    bool ownsTitleBar = false;
    // When set, the panel's docked width follows this shared width.
    std::shared_ptr<SharedPanelWidth> sharedWidth;
};

} // namespace tavrin
