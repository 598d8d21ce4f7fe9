#pragma once

#include <QString>

namespace tavrin {

// The identity of the demo account, the first of the account store. Its
// starting password and answer are settings (BackendSettings::demoUser,
// whose username is this e-mail); the demo data every endpoint shows of
// its user comes from here, so the user id in a friend list, a chat record
// or the user's own record is the same.
struct DemoAccount {
    static QString userId();     // "100001"
    static QString userNumber(); // the short number shown on the profile
    static QString nickname();
    static QString email();      // "demo@tavrin.test"
    static QString avatar();     // an image address
};

} // namespace tavrin
