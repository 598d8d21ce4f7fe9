#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// The fee editor's state: the percentage as typed, the basis points last
// sent to the host or received from it, and the message under the field.
class QuantBacktestFeeForm {
public:
    explicit QuantBacktestFeeForm(const QString &feeBps);

    const QString &text() const noexcept { return text_; }
    const QString &submitted() const noexcept { return submitted_; }
    const std::optional<QString> &error() const noexcept { return error_; }

    // An edit: the basis points to send, or the empty text with the
    // conversion's message when the percentage is refused.
    QString change(const QString &text);
    // New host input: another value than the last one replaces the text
    // (true); the echo of the editor's own value leaves it alone.
    bool receive(const QString &feeBps);

private:
    void display(const QString &feeBps);

    QString text_;
    QString submitted_;
    std::optional<QString> error_;
};

} // namespace tavrin
