#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// A text field bound to one model value: every changed text is reported
// once, at once, and a new model value replaces the text without being
// reported back, the caret kept where it was (or at the new end).
class CompositionFieldState {
public:
    explicit CompositionFieldState(QString value) : lastValue_(std::move(value)) {}

    // The field's text changed: the text to report, or nothing.
    std::optional<QString> textChanged(const QString &text);
    struct Replacement {
        QString text;
        int caret = 0;
    };
    // The model value changed: what the field must show, or nothing when
    // its text already is the value.
    std::optional<Replacement> valueChanged(const QString &value, const QString &text, int caret);
    const QString &lastValue() const noexcept { return lastValue_; }

private:
    QString lastValue_;
};

} // namespace tavrin
