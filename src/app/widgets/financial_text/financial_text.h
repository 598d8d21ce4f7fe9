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

    // Until its first resize the text stands whole, so a line-limited
    // label answers no more than its line limit's height.
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    QString text_;
    FinancialTextOptions options_;
    // A line limit is applied from the first resize on: before it the
    // label has neither its real width nor, often, its real font, and a
    // cut there is shaped at a width the label never takes.
    bool sized_ = false;
};

} // namespace tavrin
