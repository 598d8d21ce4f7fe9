/*
 * Judges a URL by its parts alone, without any network access.
 */
#include "app/widgets/media/web_address.h"

namespace tavrin {

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        && !url.host().isEmpty();
}

} // namespace tavrin
