#pragma once

#include "app/utils/errors/exceptions.h"

#include <optional>

namespace tavrin {

// A fault in historical market data: a machine code ("DATA_CSV",
// "DATA_GAP", ...), the message and, for faults of one CSV record, its
// 1-based record number (the header is record 1). The text form
// "CODE: message (row N)" is read back by the data screens, which find the
// code in it and the record number through "row (\d+)".
class QuantDataError : public TavrinException {
public:
    QuantDataError(QString code, QString message, std::optional<int> row = std::nullopt);

    const QString &code() const noexcept { return code_; }
    std::optional<int> row() const noexcept { return row_; }
    QString toString() const override;

private:
    QString code_;
    std::optional<int> row_;
};

} // namespace tavrin
