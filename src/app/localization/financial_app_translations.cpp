/*
 * Builds one complete key-to-text map for each locale by copying the English map and letting later
 * sources overwrite earlier ones. A short-lived builder finds the English and Chinese maps once,
 * then reads the same sources for each locale, so locales do not depend on one another. The
 * finished table is kept for the life of the process.
 */
#include "app/localization/financial_app_translations.h"

#include "app/localization/desktop_text/desktop_text_lookup.h"
#include "app/localization/desktop_text/full_desktop_financial_translations.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/errors/exceptions.h"

#include <optional>

namespace tavrin {

namespace {

using Texts = TranslationTable::Texts;

// A null layer means the locale has no such table, and the texts stay as they are.
void layOver(Texts &texts, const KeyTexts *layer)
{
    if (!layer)
        return;
    for (auto it = layer->hash().cbegin(); it != layer->hash().cend(); ++it)
        texts.insert(it.key(), it.value());
}

// The pointer leads into the hash's own storage, so it holds only while `maps` lives unchanged.
const KeyTexts *mapOf(const QHash<QString, KeyTexts> &maps, const QString &locale)
{
    const auto it = maps.constFind(locale);
    return it == maps.cend() ? nullptr : &it.value();
}

// Keeps references and pointers into its arguments, which must therefore outlive it.
class TableBuilder {
public:
    TableBuilder(const TranslationSources &sources, const TextCatalog &financial, const DesktopTextLookup &lookup)
        : sources_(sources), financial_(financial), lookup_(lookup)
    {
        english_ = mapOf(sources.generated, QStringLiteral("en_US"));
        // Each locale starts from the English map and the catalogue step walks its keys, so
        // nothing can be built without it. The Chinese map may be absent; `catalogSource` then
        // tries the English text alone.
        if (!english_)
            throw StateError(QStringLiteral("The generated en_US texts are missing"));
        chinese_ = mapOf(sources.generated, QStringLiteral("zh_CN"));
    }

    Texts build(const QString &locale) const
    {
        const QString lang = locale.section(u'_', 0, 0);
        const KeyTexts *supplement = mapOf(sources_.localeSupplements, locale);
        // A key the locale has no text for keeps its English one, so lookups find it in the
        // locale's own map.
        Texts texts = english_->hash();
        layOver(texts, mapOf(sources_.generated, locale));
        layOver(texts, supplement);
        // Only keys of the English map are re-translated; one found just in a supplement keeps its
        // text.
        for (const QString &key : english_->keys()) {
            if (const std::optional<QString> source = catalogSource(key, *english_->find(key)))
                texts.insert(key, lookup_.translate(*source, lang));
        }
        layOver(texts, mapOf(sources_.communityTexts, locale));
        for (const QString &oldKey : sources_.legacyKeyAliases.keys()) {
            // A supplement text written for the old key itself wins over the text of its current
            // key.
            const QString *own = supplement ? supplement->find(oldKey) : nullptr;
            texts.insert(oldKey, own ? *own : legacyAlias(*sources_.legacyKeyAliases.find(oldKey), locale));
        }
        for (const QString &key : sources_.desktopSourcedKeys.keys())
            texts.insert(key, lookup_.translate(*sources_.desktopSourcedKeys.find(key), lang));
        return texts;
    }

private:
    // The desktop source text behind a generated key: its Chinese text when
    // that is a financial source text, else its English text when the
    // catalogue knows it (or a template of the catalogue applies to it).
    std::optional<QString> catalogSource(const QString &key, const QString &english) const
    {
        if (chinese_) {
            if (const QString *chinese = chinese_->find(key); chinese && financial_.contains(*chinese))
                return *chinese;
        }
        // Japanese serves as a probe: a text that comes back unchanged counts as unknown to the
        // catalogue.
        if (lookup_.translate(english, QStringLiteral("ja")) != english)
            return english;
        return std::nullopt;
    }

    // The text an old key shows: that of its current key.
    QString legacyAlias(const QString &current, const QString &locale) const
    {
        // The desktop-sourced keys enter the map after the old keys, so they are looked up in the
        // sources here, and first, to give both keys the same text.
        const QString lang = locale.section(u'_', 0, 0);
        if (const QString *source = sources_.desktopSourcedKeys.find(current))
            return lookup_.translate(*source, lang);
        if (const KeyTexts *supplement = mapOf(sources_.localeSupplements, locale)) {
            if (const QString *text = supplement->find(current))
                return *text;
        }
        if (const KeyTexts *generated = mapOf(sources_.generated, locale)) {
            if (const QString *text = generated->find(current))
                return *text;
        }
        // A current key missing from the English map is itself passed on as the text to translate.
        return lookup_.translate(english_->value(current, current), lang);
    }

    const TranslationSources &sources_;
    const TextCatalog &financial_;
    const DesktopTextLookup &lookup_;
    const KeyTexts *english_ = nullptr;
    const KeyTexts *chinese_ = nullptr;
};

} // namespace

TranslationTable buildFinancialAppTranslations(const TranslationSources &sources, const TextCatalog &financial,
                                               const DesktopTextLookup &lookup)
{
    const TableBuilder builder(sources, financial, lookup);
    TranslationTable table;
    for (const QString &locale : TranslationSources::localeNames())
        table.insert(locale, builder.build(locale));
    return table;
}

const TranslationTable &financialAppTranslations()
{
    // Initialisation of a local static is thread-safe, so the first lookup may come from a worker
    // thread.
    static const TranslationTable table =
        buildFinancialAppTranslations(TranslationSources::compiledIn(), financialTranslations(), desktopTextLookup());
    return table;
}

} // namespace tavrin
