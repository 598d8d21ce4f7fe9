#include "app/utils/text_spans/text_render_util.h"

namespace tavrin {

QString normalizeRenderedLineBreaks(QString text)
{
    const QLatin1Char lineFeed('\n');
    text.replace(QLatin1String("\\r\\n"), QString(lineFeed));
    text.replace(QLatin1String("\\n"), QString(lineFeed));
    text.replace(QLatin1String("\\r"), QString(lineFeed));
    text.replace(QLatin1String("\r\n"), QString(lineFeed));
    text.replace(QLatin1Char('\r'), lineFeed);
    text.replace(QLatin1String("/n"), QString(lineFeed));
    return text;
}

} // namespace tavrin
