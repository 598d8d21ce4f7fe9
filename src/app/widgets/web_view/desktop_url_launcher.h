#pragma once

#include "app/widgets/web_view/url_launcher.h"

namespace tavrin {

// The system browser through QDesktopServices. Only http and https
// addresses with a host are handed on; anything else answers false.
class DesktopUrlLauncher : public UrlLauncher {
public:
    QCoro::Task<bool> launch(QUrl url) override;
};

} // namespace tavrin
