/*
 * Holds one process-wide locale behind a mutex and announces each change through Qt's event queue.
 * Readers receive a copy, so they never hold a reference another thread could change.
 */
#include "app/localization/translation_locale.h"

#include <QCoreApplication>
#include <QEvent>

#include <mutex>

namespace tavrin {

namespace {

// Keys may be looked up from worker threads (QCoreApplication::translate
// is thread-safe), so the locale is guarded.
std::mutex &localeMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::optional<AppLocale> &currentLocale()
{
    static std::optional<AppLocale> locale;
    return locale;
}

} // namespace

std::optional<AppLocale> TranslationLocale::current()
{
    const std::lock_guard lock(localeMutex());
    return currentLocale();
}

void TranslationLocale::apply(const AppLocale &locale)
{
    {
        // The inner scope releases the lock before the event is posted. The new locale is already
        // stored when widgets rebuild their texts.
        const std::lock_guard lock(localeMutex());
        currentLocale() = locale;
    }
    if (QCoreApplication *app = QCoreApplication::instance())
        QCoreApplication::postEvent(app, new QEvent(QEvent::LanguageChange));
}

QString TranslationLocale::languageCode()
{
    const std::optional<AppLocale> locale = current();
    return locale ? locale->languageCode() : QStringLiteral("en");
}

} // namespace tavrin
