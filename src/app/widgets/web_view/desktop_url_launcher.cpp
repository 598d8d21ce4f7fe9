#include "app/widgets/web_view/desktop_url_launcher.h"

#include "app/widgets/media/web_address.h"

#include <QDesktopServices>

namespace tavrin {

QCoro::Task<bool> DesktopUrlLauncher::launch(QUrl url)
{
    co_return isWebAddress(url) && QDesktopServices::openUrl(url);
}

} // namespace tavrin
