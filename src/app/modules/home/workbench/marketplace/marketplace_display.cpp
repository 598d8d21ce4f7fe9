/*
 * Prepares marketplace texts for the screen, passing them through fullDesktopText only where they
 * are known to be built in. The sample test looks at the listing, while the translation works on a
 * copy of the separately given fields, so stored records stay as they were. Author names follow a
 * rule of their own, based on the store's name for the id.
 */
#include "app/modules/home/workbench/marketplace/marketplace_display.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/modules/home/workbench/marketplace/strategy_marketplace_store.h"

namespace tavrin {

namespace {

const QString sampleAuthor = QStringLiteral("sample-author");

// Each piece is looked up by itself and the separator is put back unchanged: "A；B" becomes the
// translation of A, "；" and the translation of B.
QString translatedPieces(const QString &text, const QString &separator)
{
    QStringList pieces = text.split(separator);
    for (QString &piece : pieces)
        piece = fullDesktopText(piece);
    return pieces.join(separator);
}

// Works line by line, so line breaks and empty lines keep their places.
QString translatedDescription(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        QString prefix;
        for (const QString &candidate : {QStringLiteral("开仓："), QStringLiteral("平仓：")}) {
            if (line.startsWith(candidate)) {
                prefix = candidate;
                break;
            }
        }
        // A line with a prefix is translated twice: for "开仓：X", X goes first, then the prefix
        // joined with the translated X goes through as one text.
        line = prefix.isEmpty() ? fullDesktopText(line)
                                : fullDesktopText(prefix + fullDesktopText(line.mid(prefix.size())));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Both conditions must hold, and the dot counts: "sample.a" matches, "samples.a" does not.
bool isMarketplaceSampleListing(const JsonObject &listing)
{
    return listing.value(u"authorId") == JsonValue(sampleAuthor)
        && MarketplaceRecords::text(listing.value(u"sourceId")).startsWith(QStringLiteral("sample."));
}

JsonObject marketplaceDisplayFields(const JsonObject &listing, const JsonObject &fields)
{
    if (!isMarketplaceSampleListing(listing))
        return fields;
    JsonObject shown = fields;
    // find() rather than value(): a field that is absent stays absent instead of being added as an
    // empty text.
    if (const JsonValue *title = fields.find(u"title"))
        shown.insert(QStringLiteral("title"), fullDesktopText(MarketplaceRecords::text(*title)));
    if (const JsonValue *summary = fields.find(u"summary"))
        shown.insert(QStringLiteral("summary"), translatedPieces(MarketplaceRecords::text(*summary), QStringLiteral("；")));
    if (const JsonValue *description = fields.find(u"description"))
        shown.insert(QStringLiteral("description"), translatedDescription(MarketplaceRecords::text(*description)));
    for (const QString &key : {QStringLiteral("usage"), QStringLiteral("risks"), QStringLiteral("notes")}) {
        if (const JsonValue *value = fields.find(key))
            shown.insert(key, fullDesktopText(MarketplaceRecords::text(*value)));
    }
    return shown;
}

QString marketplaceAuthorLabel(const StrategyMarketplaceStore &store, const QString &authorId)
{
    const QString name = store.nameFor(authorId);
    if (authorId == sampleAuthor)
        return fullDesktopText(name);
    // Only the untouched default name is translated; a name the user chose is shown as typed, even
    // in another language.
    if (authorId == store.currentAuthorId() && name == QStringLiteral("我的创作者"))
        return fullDesktopText(name);
    return name;
}

} // namespace tavrin
