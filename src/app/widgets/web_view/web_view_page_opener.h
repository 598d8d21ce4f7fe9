#pragma once

#include "app/modules/account/flow/controllers/web_page_opener.h"

namespace tavrin {

// Opens the in-app web page with its own title bar (title, close button,
// load progress), new windows kept in the page, in a modal window over the
// application's window, so that it stands above a dialog that opened it;
// completes when the user has closed it.
class WebViewPageOpener final : public WebPageOpener {
public:
    QCoro::Task<void> open(QString address) override;
};

} // namespace tavrin
