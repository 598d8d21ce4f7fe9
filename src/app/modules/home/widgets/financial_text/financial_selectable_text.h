#pragma once

#include "theme/text_style.h"

#include <QLabel>

#include <optional>

namespace tavrin {

// A selectable desktop text, always shown through the desktop catalogue in
// the current language, with the standard copy menu.
class FinancialSelectableText : public QLabel {
    Q_OBJECT

public:
    explicit FinancialSelectableText(QString text, std::optional<TextStyle> style = std::nullopt,
                                     QWidget *parent = nullptr);

    const QString &sourceText() const noexcept { return text_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QString text_;
};

} // namespace tavrin
