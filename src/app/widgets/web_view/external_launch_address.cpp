#include "app/widgets/web_view/external_launch_address.h"

#include "app/widgets/media/web_address.h"

namespace tavrin {

ExternalLaunchAddress ExternalLaunchAddress::resolve(const QString &text)
{
    QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid() || (url.scheme().isEmpty() && url.host().isEmpty()))
        return {};
    // Only "//host/..." parses with a host but no scheme.
    if (url.scheme().isEmpty())
        url.setScheme(QStringLiteral("https"));
    return {isWebAddress(url) ? Verdict::launchable : Verdict::refused, url};
}

} // namespace tavrin
