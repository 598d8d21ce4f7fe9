#pragma once

#include "app/widgets/phone_field/rules/phone_country.h"

namespace tavrin {

// The country picker's search and order.
class CountrySearch {
public:
    // Accented Latin letters folded to their plain letter (Å -> A, ñ -> n, ...).
    static QString fold(const QString &text);
    // The name the picker shows and sorts by: the translation under the
    // language (its tag taken in lower case), else the English name; both
    // as the table writes them.
    static QString localizedName(const PhoneCountry &country, const QString &languageCode);
    // A numeric query or one starting with "+" looks in the calling code;
    // any other looks in the English and the translated names, ignoring
    // case and accents. The empty query matches every country.
    static bool matches(const PhoneCountry &country, const QString &query);
    // The countries that match, by localized name (plain code-unit order).
    static QList<PhoneCountry> search(const QList<PhoneCountry> &countries, const QString &query,
                                      const QString &languageCode);

    CountrySearch() = delete;
};

} // namespace tavrin
