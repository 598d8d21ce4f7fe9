#pragma once

#include "app/localization/app_locale.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// Locale name -> key -> text, with the translation library's lookup rule.
class TranslationTable {
public:
    using Texts = QHash<QString, QString>;

    void insert(const QString &localeName, Texts texts);

    // The locale names in the order they were inserted.
    const QStringList &localeNames() const noexcept { return names_; }
    // The map of a locale name, or nullptr.
    const Texts *locale(const QString &localeName) const;

    // The text of a key: the map of the locale's full name, else a map
    // whose name has the locale's language, else the same two steps for the
    // fallback locale; nothing when no map has the key. Without a current
    // locale the fallback locale is used.
    std::optional<QString> resolve(const QString &key, const std::optional<AppLocale> &current,
                                   const AppLocale &fallback) const;

private:
    std::optional<QString> inLocale(const QString &key, const AppLocale &locale) const;

    QStringList names_;
    QHash<QString, Texts> maps_;
};

} // namespace tavrin
