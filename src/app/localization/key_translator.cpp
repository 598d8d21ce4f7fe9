/*
 * Answers Qt's lookups for one context from the shared table, reading the current locale on each
 * call, so a change of language needs no new translator.
 */
#include "app/localization/key_translator.h"

#include "app/localization/financial_app_translations.h"
#include "app/localization/translation_locale.h"
#include "app/utils/format/key_text.h"

#include <QCoreApplication>

namespace tavrin {

void KeyTranslator::install()
{
    static KeyTranslator *installed = nullptr;
    if (installed)
        return;
    installed = new KeyTranslator(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

QString KeyTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    // A null string tells Qt to go on to other translators and finally the source text.
    if (!sourceText || qstrcmp(context, kKeyTextContext) != 0)
        return QString();
    return financialAppTranslations()
        .resolve(QString::fromUtf8(sourceText), TranslationLocale::current(), TranslationLocale::fallback())
        .value_or(QString());
}

} // namespace tavrin
