/*
 * Keeps a fault's code and optional record number beside its message, and leaves the row part out
 * of the text when there is none.
 */
#include "app/quant/market/quant_data_error.h"

namespace tavrin {

QuantDataError::QuantDataError(QString code, QString message, std::optional<int> row)
    : TavrinException(std::move(message))
    , code_(std::move(code))
    , row_(row)
{
}

QString QuantDataError::toString() const
{
    QString text = code_ + QStringLiteral(": ") + message();
    if (row_)
        text += QStringLiteral(" (row %1)").arg(*row_);
    return text;
}

} // namespace tavrin
