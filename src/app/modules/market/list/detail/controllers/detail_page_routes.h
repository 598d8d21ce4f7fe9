#pragma once

namespace tavrin {

// The pages the market detail page's bar opens; their issues own them and
// register an implementation in the dependency container. Without one the
// page shows no such action.
class DetailPageRoutes {
public:
    virtual ~DetailPageRoutes() = default;

    // The favourites list page.
    virtual void openFocusListPage() = 0;
    // The global search page with its flag; its action is shown only while
    // it is offered.
    virtual void openSearchPage(bool flag) = 0;
    virtual bool offersSearchPage() const = 0;
};

} // namespace tavrin
