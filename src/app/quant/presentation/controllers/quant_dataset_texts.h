#pragma once

#include <QString>

#include <exception>

namespace tavrin {

// The texts the data screens make of failures and values.
class QuantDatasetTexts {
public:
    // The text form of a failure: a TavrinException's toString(), another
    // exception's what().
    static QString failureText(const std::exception_ptr &failure);
    // A failure text as the user reads it: the Chinese message of the first
    // DATA_* code it holds (after "第 n 行：" when it names "row n"), else the
    // text without one leading "FormatException: " or "Bad state: ".
    static QString readableError(const QString &text);
    static QString readableError(const std::exception_ptr &failure);
    // The count's digits with "," between groups of three from the right.
    static QString formatBarCount(qint64 count);
    // An ISO-8601 time for display: its first "T" a blank, and a final
    // fraction removed together with a final "Z".
    static QString csvImportTime(const QString &time);

    QuantDatasetTexts() = delete;
};

} // namespace tavrin
