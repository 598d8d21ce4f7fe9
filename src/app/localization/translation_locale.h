#pragma once

#include "app/localization/app_locale.h"

#include <optional>

namespace tavrin {

// The current locale of the translation library: which map of the
// translation table keys resolve in, and the language of the desktop text
// lookup. The application applies it at start-up and on every change of
// language; applying tells every widget (QEvent::LanguageChange) so that
// views showing translated texts build them again.
class TranslationLocale {
public:
    static std::optional<AppLocale> current();
    static void apply(const AppLocale &locale);
    // The language code of the current locale; "en" when none is set.
    static QString languageCode();

    // The locale keys fall back to when the current one lacks them.
    static AppLocale fallback() { return AppLocale(QStringLiteral("en"), QStringLiteral("US")); }

    TranslationLocale() = delete;
};

} // namespace tavrin
