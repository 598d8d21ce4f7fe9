#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace tavrin {

// What a one-time code was checked for: a sign-up or an account change
// ("verify-register-code") or another purpose such as a password reset
// ("valid-captcha").
enum class OneTimePurpose { register_, verify };

// The account a one-time code was checked for.
struct OneTimeGrant {
    QString account; // e-mail address or mobile number
    qint64 type = 0; // 0 e-mail, 1 mobile
    OneTimePurpose purpose = OneTimePurpose::verify;
};

// The tokens handed out for correctly entered one-time codes; the next
// step of the flow ("otp-token" of a sign-up or a password reset, the token
// of an account change) spends one.
class OneTimeCodes {
public:
    QString issue(const OneTimeGrant &grant);
    // The grant of an unspent token of that purpose, or nothing.
    std::optional<OneTimeGrant> find(const QString &token, OneTimePurpose purpose) const;
    // A token serves one completed step.
    void spend(const QString &token);

private:
    QHash<QString, OneTimeGrant> grants_;
};

} // namespace tavrin
