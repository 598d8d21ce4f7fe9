#pragma once

#include <QString>

namespace tavrin {

// The signed-in user the back end knows.
struct DemoUser {
    QString username; // e-mail address used at sign-in
    QString password;
};

// Every setting of the local back end in one place: the application
// client's credentials that the terminal sends as HTTP Basic, the demo
// user and the token lifetime. Tests may start a server with other values.
struct BackendSettings {
    QString clientId;
    QString clientSecret;
    DemoUser demoUser;
    int accessTokenLifetimeSeconds = 0;

    // Base64 of "clientId:clientSecret": the terminal's "basicAuthToken".
    QString basicAuthToken() const;

    // The demo values that `make run` uses.
    static BackendSettings demo();
};

} // namespace tavrin
