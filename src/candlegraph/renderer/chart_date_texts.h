#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace tavrin {

// The date texts of one chart's frames: a live frame labels the same slots
// of the time axis as the frame before, or (in a sliding time window) slots
// a few milliseconds on that read the same, and each text costs a
// conversion to local time. Kept by the instant as far as the pattern shows
// it (its whole second, unless the pattern shows milliseconds) while the
// frames keep their date pattern.
class ChartDateTexts {
public:
    // The local date and time of the instant in the pattern.
    const QString &of(qint64 time, const QStringList &formats);
    // How many texts were formatted.
    qint64 formatted() const noexcept { return formatted_; }

private:
    QStringList formats_;
    // The pattern shows milliseconds: texts are kept by the instant itself.
    bool showsMilliseconds_ = false;
    QHash<qint64, QString> texts_;
    qint64 formatted_ = 0;
};

} // namespace tavrin
