/*
 * Builds the default image addresses by putting a fixed path behind the configured static origin.
 */
#include "app/modules/settings/controllers/profile_image_defaults.h"

#include "app/config/app_config.h"

namespace tavrin {

namespace {

QString onStaticOrigin(const QString &path)
{
    const QString origin = AppConfig::staticResourceOrigin();
    // Without an origin the bare path would be no usable address, so the result is empty.
    return origin.isEmpty() ? QString() : origin + path;
}

} // namespace

QString ProfileImageDefaults::defaultAvatarUrl()
{
    return onStaticOrigin(QStringLiteral("/default/manAvatar.png"));
}

QString ProfileImageDefaults::defaultBackgroundUrl()
{
    return onStaticOrigin(QStringLiteral("/default/profileBackground.png"));
}

} // namespace tavrin
