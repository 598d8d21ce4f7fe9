/*
 * Translates the layout type to its stored text and its label key, and stored text back to the
 * type. Both directions treat card as the fallback.
 */
#include "app/utils/desktop/app_layout_type.h"

namespace tavrin {

QString AppLayoutTypeHelper::value(AppLayoutType type)
{
    return type == AppLayoutType::traditional ? QStringLiteral("traditional") : QStringLiteral("card");
}

QString AppLayoutTypeHelper::labelKey(AppLayoutType type)
{
    return type == AppLayoutType::traditional ? QStringLiteral("settingPage_layoutTraditional")
                                              : QStringLiteral("settingPage_layoutCard");
}

AppLayoutType AppLayoutTypeHelper::getType(const QString &text)
{
    // "compact" is accepted but value() does not produce it. The comparison is case-sensitive, so
    // "Compact" gives card.
    if (text == QLatin1String("compact") || text == value(AppLayoutType::traditional))
        return AppLayoutType::traditional;
    return AppLayoutType::card;
}

} // namespace tavrin
