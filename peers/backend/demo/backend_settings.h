#pragma once

#include <QString>

namespace tavrin {

// The signed-in user the back end knows.
struct DemoUser {
    QString username; // e-mail address used at sign-in
    QString password;
    QString mobile;            // the bound mobile number
    QString securityQuestion;  // the password-recovery question
};

// Every setting of the local back end in one place: the application
// client's credentials that the terminal sends as HTTP Basic, the demo
// user, the token lifetime and the live market. Tests may start a server
// with other values.
struct BackendSettings {
    QString clientId;
    QString clientSecret;
    // The community service's client id, sent in its token exchange and
    // refresh forms.
    QString communityClientId;
    DemoUser demoUser;
    int accessTokenLifetimeSeconds = 0;
    // The back end sends no e-mail or text message: every one-time code it
    // "sends" is this one.
    QString oneTimeCode;
    // Steps of the price walk per second; 0 keeps every quote where it was
    // seeded. tavrin-backend sets it from its --ticks-per-second option.
    int marketTicksPerSecond = 0;
    // The walk's seed: the same seed moves the prices the same way.
    quint32 marketSeed = 0;

    // Base64 of "clientId:clientSecret": the terminal's "basicAuthToken".
    QString basicAuthToken() const;

    // The demo values that `make run` uses.
    static BackendSettings demo();
};

} // namespace tavrin
