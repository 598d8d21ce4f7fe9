/*
 * Sorts a logo text into one of four kinds by testing its prefix first and its comma-separated
 * parts last; a text with no usable part keeps the default kind, fallback.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/instrument_icon_source.h"

namespace tavrin {

InstrumentIconSource InstrumentIconSource::of(const QString &icon)
{
    // Trimmed first, so leading spaces do not hide a prefix. The prefix tests are case-sensitive.
    const QString text = icon.trimmed();
    InstrumentIconSource source;
    if (text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"))) {
        source.kind = Kind::network;
        source.location = text;
        return source;
    }
    if (text.startsWith(QLatin1String("assets/"))) {
        source.kind = Kind::asset;
        source.location = resourcePath(text);
        return source;
    }
    const QStringList parts = text.split(u',', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return source;
    source.kind = Kind::text;
    // "AB,,CD,EF" gives AB and CD: empty parts are skipped before the first two are taken.
    source.parts = parts.mid(0, 2);
    return source;
}

QString InstrumentIconSource::resourcePath(const QString &assetText) { return QStringLiteral(":/") + assetText; }

} // namespace tavrin
