#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tavrin {

// The fields of the CSV import form that go into its simple import
// settings, as typed.
struct CsvImportFields {
    QString quoteCurrency;
    QString priceStep = QStringLiteral("0.00000001");
    QString quantityStep = QStringLiteral("0.00000001");
    QString moneyStep = QStringLiteral("0.00000001");
    QString minimumQuantity = QStringLiteral("0.00000001");
    QString minimumNotional = QStringLiteral("0");
    QString source;
};

// The CSV way's texts: the import settings that the form builds in its
// simple mode, and the format template it offers.
class CsvImportSpecification {
public:
    // The compact JSON of the settings for a file's preview: one session
    // from its first open to its last close, acquired at the given time.
    static QString simple(const JsonObject &preview, const CsvImportFields &fields, const QDateTime &acquiredAt);
    // ISO-8601 UTC with milliseconds (and microseconds when not zero).
    static QString isoTime(const QDateTime &time);
    // The three lines of the template, each ended by a line feed.
    static QByteArray templateBytes();

    CsvImportSpecification() = delete;
};

} // namespace tavrin
