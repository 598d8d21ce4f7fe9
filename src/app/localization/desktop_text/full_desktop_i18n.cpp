/*
 * Merges the tables into one catalogue and answers text requests through a single shared lookup
 * over it. Catalogue and lookup are function-local statics built on first use, either by a caller
 * or by the background thread, whose work later callers then find done. Template filling is
 * separate and works on text already translated.
 */
#include "app/localization/desktop_text/full_desktop_i18n.h"

#include "app/localization/translation_locale.h"
#include "app/localization/desktop_text/desktop_text_lookup.h"
#include "app/localization/desktop_text/full_desktop_financial_translations.h"

#include <QCoreApplication>

#include <thread>

namespace tavrin {

TextCatalog buildDesktopCatalog(const DesktopCatalogTables &tables, const TextCatalog &financial)
{
    TextCatalog catalog;
    // Later tables win language by language, so replay events override the financial texts, which
    // override the first three.
    for (const TextCatalog *table :
         {&tables.indicators, &tables.compositionEditor, &tables.workspace, &financial, &tables.replayEvents}) {
        for (const QString &source : table->keys())
            catalog.layOver(source, *table->find(source));
    }
    return catalog;
}

const TextCatalog &desktopTranslationCatalog()
{
    static const TextCatalog catalog = buildDesktopCatalog(DesktopCatalogTables::compiledIn(), financialTranslations());
    return catalog;
}

const DesktopTextLookup &desktopTextLookup()
{
    // The catalogue is completed before the lookup that refers to it, so it is also destroyed
    // after it.
    static const DesktopTextLookup lookup(desktopTranslationCatalog());
    return lookup;
}

namespace {

std::thread *preparation = nullptr;

void joinPreparation()
{
    // Destroying a std::thread that is still joinable terminates the program, so the join has to
    // precede the delete.
    if (preparation && preparation->joinable())
        preparation->join();
    delete preparation;
    preparation = nullptr;
}

} // namespace

void prepareDesktopTextInBackground()
{
    // The pointer has no lock, so calls must all come from one thread; repeated calls start
    // nothing new.
    if (preparation)
        return;
    preparation = new std::thread([] { desktopTextLookup().prepare(); });
    // Runs as the application object is destroyed, so the thread ends before the statics it uses
    // go away.
    qAddPostRoutine(joinPreparation);
}

QString desktopTextForLanguage(const QString &text, const QString &lang)
{
    return desktopTextLookup().translate(text, lang);
}

QString fullDesktopText(const QString &text)
{
    return desktopTextForLanguage(text, TranslationLocale::languageCode());
}

QString fillDesktopTemplate(const QString &translated, const QStringList &values)
{
    QString out;
    out.reserve(translated.size());
    for (qsizetype at = 0; at < translated.size(); ++at) {
        const QChar c = translated.at(at);
        // Only a single digit between braces counts; "{10}" is copied as it is.
        if (c == u'{' && at + 2 < translated.size() && translated.at(at + 1).isDigit() && translated.at(at + 2) == u'}') {
            const qsizetype index = translated.at(at + 1).digitValue();
            if (index < values.size()) {
                out += values.at(index);
                // Skips the digit and closing brace, with the loop's own step passing the opening
                // one. Inserted values are never scanned again.
                at += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace tavrin
