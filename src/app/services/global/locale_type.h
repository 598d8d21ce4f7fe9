#pragma once

#include "app/localization/app_locale.h"

#include <QList>
#include <QMap>
#include <QString>

namespace tavrin {

// The languages of the user interface, in their offered order; system
// follows the operating system's language.
enum class LocaleType { system, zh, en, ja, ar, ko, vi, th };

class LocaleTypeHelper {
public:
    // Every member in declaration order.
    static const QList<LocaleType> &all();

    // "system", "zh", "en", ...
    static QString code(LocaleType type);
    // The locale the member stands for (system: en_US).
    static AppLocale locale(LocaleType type);
    // The language's own name, or for system the translation key of its label.
    static QString label(LocaleType type);

    // system for "system"; otherwise the member with that code; en for an
    // unknown code.
    static LocaleType getType(const QString &code);
    // The locale of the first language (system aside) whose code is the
    // locale's language code, whatever its country (zh_TW gives zh_CN);
    // en_US when no language matches.
    static AppLocale normalizeLocale(const AppLocale &locale);
    // Code -> member, every member.
    static QMap<QString, LocaleType> toMap();
};

} // namespace tavrin
