#pragma once

#include <QString>

namespace tavrin {

// The two calendars: macro releases or company earnings. Never sent.
enum class FinancialCalendarType { economic, financial };

inline QString toString(FinancialCalendarType type)
{
    return type == FinancialCalendarType::economic ? QStringLiteral("FinancialCalendarType.economic")
                                                   : QStringLiteral("FinancialCalendarType.financial");
}

} // namespace tavrin
