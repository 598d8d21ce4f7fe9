/*
 * Looks up kind and port as one joined key, not as two words.
 */
#include "candlegraph/renderer/study_port_caption.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

namespace tavrin {

QString studyPortCaption(const QString &kind, const QString &port)
{
    return fullDesktopText(kind + u' ' + port);
}

} // namespace tavrin
