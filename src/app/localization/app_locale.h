#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

// A locale as the translation table names it: a language code and an
// optional country code, both in their current forms (deprecated codes
// such as "iw" or "BU" are replaced by "he" and "MM").
class AppLocale {
public:
    AppLocale(QString languageCode, std::optional<QString> countryCode = std::nullopt);

    // "en_US", "zh" (language alone); "-" works as the separator too.
    static AppLocale fromName(QStringView name);
    static AppLocale fromQLocale(const QLocale &locale);

    const QString &languageCode() const noexcept { return languageCode_; }
    const std::optional<QString> &countryCode() const noexcept { return countryCode_; }

    // Language, "_" and country; a locale without a country gives the word
    // null after the underscore ("zh_null").
    QString name() const;

    friend bool operator==(const AppLocale &, const AppLocale &) = default;

private:
    QString languageCode_;
    std::optional<QString> countryCode_;
};

} // namespace tavrin
