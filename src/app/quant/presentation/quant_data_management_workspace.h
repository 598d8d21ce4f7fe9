#pragma once

#include "app/modules/home/views/full_desktop_home_slots.h"

#include <memory>

namespace tavrin {

class WorkspaceStore;

// The data-management workspace of the quant destination: the shell's
// workspace with the "quant.datasets" panel holding the data-management
// view; its layout is kept in the quant workspaces' store.
class QuantDataManagementWorkspace {
public:
    // The destination body factory; without a store, the signed-in
    // account's quant workspace store.
    static DestinationBodyFactory factory(std::shared_ptr<WorkspaceStore> store = nullptr);
    // The workspace with the datasets panel's builder set.
    static DestinationWorkspace withContents(DestinationWorkspace workspace);

    QuantDataManagementWorkspace() = delete;
};

} // namespace tavrin
