#pragma once

namespace tavrin {

// How the account deletion moves the user, seen from its widget-free
// controller: the widget side implements it over the window's pages.
class DeleteAccountNavigation {
public:
    virtual ~DeleteAccountNavigation() = default;

    // Opens the code page on top of the notice page.
    virtual void openSendPage() = 0;
    // Goes back that many pages; going back never passes the first page.
    virtual void backPages(int pages) = 0;
    // Replaces every page (dialogs included) by the page that confirms the
    // deletion.
    virtual void showDeleteSuccess() = 0;
    // Opens the page that confirms the closing on top of the current page.
    virtual void showCancelSuccess() = 0;
};

} // namespace tavrin
