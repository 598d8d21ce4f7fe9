#pragma once

#include <QByteArray>
#include <QStringView>

namespace tavrin {

// One checked bar as the import holds it: the record's texts, the open and
// close instants (microseconds) and whether it is a warm-up bar; is_closed
// is always true.
struct QuantBarTexts {
    QStringView instrumentId;
    QStringView timeframe;
    qint64 openTime = 0;
    qint64 closeTime = 0;
    QStringView open;
    QStringView high;
    QStringView low;
    QStringView close;
    QStringView volume;
    bool warmup = false;
};

// The canonical JSON text of a bar object written straight from its
// parts: every bar of an import is written once, so this skips building
// the map and sorting its keys.
class QuantBarCanonical {
public:
    // Appends the text to out. False, with out unchanged, when a text
    // holds a character that canonical JSON escapes or a time lies outside
    // the years 1 to 9999: the caller then takes the general writer.
    static bool append(QByteArray &out, const QuantBarTexts &bar);
};

} // namespace tavrin
