#pragma once

#include <QString>

namespace tavrin {

// What the user record service asks of the global service, which owns the
// signed-in flag and the application language.
class UserInfoHooks {
public:
    virtual ~UserInfoHooks() = default;

    // Sets the signed-in flag to false, which signs the user out.
    virtual void signOut() = 0;
    // The stored record names this language code: the global service takes
    // its locale type T (an unknown code gives English) and changes the
    // locale, following the system when T is the "system" choice.
    virtual void applyRecordLanguage(const QString &languageCode) = 0;
};

} // namespace tavrin
