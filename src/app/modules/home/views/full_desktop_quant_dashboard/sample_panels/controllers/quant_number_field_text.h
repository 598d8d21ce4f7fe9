#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// What a small number field of the parameters panel shows. The field
// owns its typed text: a number that parses is reported, the text stays
// as typed while the field has focus and falls back to the value's
// display text on Enter or when a new value arrives unfocused.
class QuantNumberFieldText {
public:
    explicit QuantNumberFieldText(double value) : value_(value), text_(displayText(value)) {}

    // No decimals when whole, else exactly one: 20, 5.5, 5.3 for 5.26.
    static QString displayText(double value);
    // A decimal number, or nothing for text that does not read as one.
    static std::optional<double> parse(const QString &text);
    // The nearest integer, halves away from zero (12.5 gives 13).
    static qint64 rounded(double value);

    const QString &text() const noexcept { return text_; }
    // Takes what was typed; gives the number to report, if any.
    std::optional<double> edit(const QString &typed);
    // Enter: back to the display text of the current value.
    void complete() { text_ = displayText(value_); }
    // The owner passed another value; a focused field keeps its text.
    void rebuild(double value, bool focused);

private:
    double value_;
    QString text_;
};

// The same rule for a plain text input: a new value replaces the text
// unless the input has focus.
QString quantTextOnRebuild(const QString &shown, const QString &value, bool focused);

} // namespace tavrin
