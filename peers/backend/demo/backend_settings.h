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
// user and the token lifetime. Tests may start a server with other values.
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

    // Base64 of "clientId:clientSecret": the terminal's "basicAuthToken".
    QString basicAuthToken() const;

    // The demo values that `make run` uses.
    static BackendSettings demo();
};

} // namespace tavrin
