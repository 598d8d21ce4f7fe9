#pragma once

#include "app/modules/settings/deleteAccount/controllers/delete_account_navigation.h"
#include "app/modules/settings/editors/views/profile_pages.h"

#include <memory>

namespace tavrin {

class DeleteAccountLogic;
class DependencyContainer;

// The deletion's moves over the window's pages: every page of the flow is
// pushed without a name in the route table, as the profile pages are.
class DeleteAccountPages final : public DeleteAccountNavigation {
public:
    // The registered controller, with these moves registered first when
    // none are (a test registers its own).
    static std::shared_ptr<DeleteAccountLogic> logic(DependencyContainer &container);
    static void open(const QString &name, ProfilePages::Build build);

    void openSendPage() override;
    void backPages(int pages) override;
    void showDeleteSuccess() override;
    void showCancelSuccess() override;
};

} // namespace tavrin
