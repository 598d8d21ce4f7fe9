#pragma once

#include "app/widgets/financial_text/financial_text.h"

#include <optional>

namespace tavrin {

// A selectable desktop text, always shown through the desktop catalogue in
// the current language, with the standard copy menu.
class FinancialSelectableText : public FinancialText {
    Q_OBJECT

public:
    explicit FinancialSelectableText(QString text, std::optional<TextStyle> style = std::nullopt,
                                     QWidget *parent = nullptr);
};

} // namespace tavrin
