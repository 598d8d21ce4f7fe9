/*
 * Escapes only what Qt may take for markup: "<b>A" is shown as those four characters, not in bold.
 */
#include "app/modules/home/widgets/quant_monitor/quant_monitor_plain_tip.h"

#include <QTextDocument>

namespace tavrin {

QString quantMonitorPlainTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace tavrin
