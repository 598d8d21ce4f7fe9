#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace tavrin {

// The form-field rules of the account, profile and order forms. Each rule
// answers with the translated error text to show under the field, or with
// nothing when the value is acceptable. Matches are whole-text matches and
// "\d" means the ASCII digits only.
class ValidatorUtil {
public:
    using Answer = std::optional<QString>;

    // The one shared instance (no state).
    static const ValidatorUtil &instance();

    // 8 to 16 characters after trimming, ASCII letters and digits only, at
    // least one lower-case letter, one upper-case letter and one digit.
    Answer passwordValidator(const std::optional<QString> &value) const;
    Answer emailValidator(const std::optional<QString> &value) const;
    // Given the number text of the phone field's entry (absent when the
    // field has no entry); the number's format is the phone field's concern.
    Answer mobileInputValidator(const std::optional<QString> &number) const;
    // Blanks alone are a value.
    Answer required(const std::optional<QString> &value) const;
    // Accepts only the boolean true.
    Answer acceptCheckValidator(const QVariant &value) const;
    Answer confirmPwdValidator(const std::optional<QString> &confirmation, const QString &password) const;
    // The bounds are decimal texts and inclusive; the minimum is always
    // given. Throws FormatException when a bound is not a decimal number.
    Answer validateAmount(const std::optional<QString> &value, const std::optional<QString> &maximum,
                          const QString &minimum) const;
    // An optional "-", digits, and optionally a point with digits after it.
    Answer isNumeric(const QString &value) const;

private:
    ValidatorUtil() = default;
};

} // namespace tavrin
