/*
 * Holds the one hooks object of the process, created with empty builders on first use.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/oms_panel_hooks.h"

namespace tavrin {

OmsPanelHooks &OmsPanelHooks::shared()
{
    static OmsPanelHooks hooks;
    return hooks;
}

} // namespace tavrin
