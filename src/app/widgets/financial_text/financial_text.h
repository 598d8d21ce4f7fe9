#pragma once

#include "app/widgets/financial_text/text_line_limit.h"
#include "theme/text_style.h"

#include "app/widgets/desktop_kit/wrapped_text_label.h"

#include <optional>

namespace tavrin {

struct FinancialTextOptions {
    std::optional<TextStyle> style = std::nullopt;
    std::optional<Qt::Alignment> textAlign = std::nullopt;
    std::optional<int> maxLines = std::nullopt;
    std::optional<TextOverflow> overflow = std::nullopt;
    std::optional<bool> softWrap = std::nullopt;
    // Off for texts that are data (names, numbers, ids).
    bool translate = true;
};

// The standard text view of the desktop screens: a plain text that, with
// `translate`, is shown through the desktop catalogue in the current
// language and shown again when the language changes.
class FinancialText : public WrappedTextLabel {
    Q_OBJECT

public:
    explicit FinancialText(QString text, FinancialTextOptions options = {}, QWidget *parent = nullptr);

    const QString &sourceText() const noexcept { return text_; }
    void setSourceText(QString text);
    // The text as shown before any cut to the line limit.
    QString shownText() const;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    QString text_;
    FinancialTextOptions options_;
};

} // namespace tavrin
