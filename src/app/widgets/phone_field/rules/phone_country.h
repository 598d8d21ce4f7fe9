#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace tavrin {

// One country the phone field offers: its English name, its name by
// language tag, its flag emoji, ISO code, calling code (digits, no plus)
// and the shortest and longest national number it accepts.
struct PhoneCountry {
    QString name;
    QMap<QString, QString> translatedNames;
    QString flag;
    QString isoCode;
    QString dialCode;
    int minDigits = 0;
    int maxDigits = 0;

    // The first entry with exactly that ISO code, else the first entry;
    // the list is never empty.
    static const PhoneCountry &initial(const QList<PhoneCountry> &countries, const QString &isoCode);

    friend bool operator==(const PhoneCountry &, const PhoneCountry &) = default;
};

} // namespace tavrin
