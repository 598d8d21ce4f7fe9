#pragma once

namespace tavrin {

// Business codes of the back end's answer envelopes. 0 is success. The two
// session codes sign the terminal out and are sent only where a session
// really ends: an account-bound request without a bearer token, or with one
// the authorisation server never issued (or has withdrawn), both with
// HTTP 401. No other code here signs out.
struct BackendCode {
    static constexpr int ok = 0;
    static constexpr int notSignedIn = 10010;        // no bearer token
    static constexpr int sessionExpired = 10016;     // a bearer token not (or no longer) issued
    static constexpr int invalidClient = 20001;      // HTTP Basic client credentials missing or wrong
    static constexpr int badCredentials = 20002;     // unknown user or wrong password
    static constexpr int unsupportedGrant = 20003;   // grant type the server does not serve
    static constexpr int invalidGrant = 20004;       // trader or refresh token not issued (or spent)
    static constexpr int signInPaused = 20005;       // too soon after a failed sign-in of the account (HTTP 429)
    // Refusals of the application API's operations, shown to the user.
    static constexpr int wrongCode = 30001;          // one-time code wrong
    static constexpr int otpTokenInvalid = 30002;    // "otp-token" not issued for this purpose
    static constexpr int accountExists = 30003;      // sign-up with an account already registered
    static constexpr int passwordMismatch = 30004;   // new password and its confirmation differ
    static constexpr int wrongPassword = 30005;      // the current password is wrong
    static constexpr int unknownTicker = 30101;      // no such instrument
    static constexpr int orderRefused = 30201;       // an order the venue does not take
    static constexpr int insufficientBalance = 30202;
    static constexpr int unknownOrder = 30203;       // no such open position or pending order
    // Refusals of the community areas; neither is a session code.
    static constexpr int notFound = 30301;   // no such pilot, user, room, group, post, message or ticket
    static constexpr int notAllowed = 30302; // it exists, but the signed-in user may not do this
    static constexpr int badRequest = 40000;         // body not of the expected form
    static constexpr int notAvailable = 40400;       // no such operation on this server
    static constexpr int requestTimeout = 40800;     // request head not sent in time (HTTP 408)
    static constexpr int lengthRequired = 41100;     // a body sent without Content-Length (HTTP 411)
    static constexpr int bodyTooLarge = 41300;       // body beyond the path's limit (HTTP 413)
    static constexpr int headTooLarge = 43100;       // request head too long or too many headers (HTTP 431)
    static constexpr int internalError = 50000;      // a handler failed
    static constexpr int tooManyConnections = 50300; // the connection cap is reached (HTTP 503)
};

} // namespace tavrin
