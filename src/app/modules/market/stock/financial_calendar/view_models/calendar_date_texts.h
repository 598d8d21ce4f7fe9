#pragma once

#include <QDate>
#include <QString>

namespace tavrin {

// The calendar's date texts in the current language. QLocale has no
// skeletons, so each language's pattern for "MMMd", "yMMMMd", "EEE" and
// "MMM" comes from a table of its own.
class CalendarDateTexts {
public:
    enum class Skeleton { monthDay, longDate, weekday, month };

    static QString format(const QDate &date, Skeleton skeleton);
    // For a language code ("en", "zh", "ja", "ko", "ar", "vi", "th");
    // English for another.
    static QString format(const QDate &date, Skeleton skeleton, const QString &language);
    static QString pattern(Skeleton skeleton, const QString &language);
};

} // namespace tavrin
