/*
 * Reads the translation tables from the compiled-in resources on first use and keeps them for the
 * life of the process. Per-locale tables are optional, file by file, while the two key tables must
 * exist.
 */
#include "app/localization/translation_sources.h"

#include "app/localization/resource_json.h"

#include <QFile>

// Stays outside the namespace because Q_INIT_RESOURCE declares a global function and does not work
// inside one.
static void initLocalizationResources()
{
    Q_INIT_RESOURCE(localization);
}

namespace tavrin {

namespace {

KeyTexts keyTexts(const QString &path)
{
    return textMembers(readResourceObject(path), path);
}

// The maps of one table folder, for the locales that have a file there.
QHash<QString, KeyTexts> perLocale(const char *folder)
{
    QHash<QString, KeyTexts> maps;
    for (const QString &locale : TranslationSources::localeNames()) {
        const QString path = QStringLiteral(":/localization/%1/%2.json").arg(QLatin1String(folder), locale);
        // A locale without a file gets no entry, whereas a file that exists but is malformed still
        // throws.
        if (QFile::exists(path))
            maps.insert(locale, keyTexts(path));
    }
    return maps;
}

TranslationSources load()
{
    // Must come before the first read, or the resource files might not be registered yet.
    initLocalizationResources();
    TranslationSources sources;
    sources.generated = perLocale("generated");
    sources.localeSupplements = perLocale("supplements");
    sources.communityTexts = perLocale("community");
    sources.legacyKeyAliases = keyTexts(QStringLiteral(":/localization/legacy_key_aliases.json"));
    sources.desktopSourcedKeys = keyTexts(QStringLiteral(":/localization/desktop_sourced_keys.json"));
    return sources;
}

} // namespace

const QStringList &TranslationSources::localeNames()
{
    static const QStringList names{QStringLiteral("zh_CN"), QStringLiteral("en_US"), QStringLiteral("ja_JP"),
                                   QStringLiteral("ko_KR"), QStringLiteral("ar_SA"), QStringLiteral("vi_VN"),
                                   QStringLiteral("th_TH")};
    return names;
}

const TranslationSources &TranslationSources::compiledIn()
{
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const TranslationSources sources = load();
    return sources;
}

} // namespace tavrin
