#pragma once

namespace tavrin {

// Business codes of the back end's answer envelopes. 0 is success. None of
// them is a session code (10010, 10016, 10017, 10018): those sign the
// terminal out and are sent only where a session really ends.
struct BackendCode {
    static constexpr int ok = 0;
    static constexpr int invalidClient = 20001;      // HTTP Basic client credentials missing or wrong
    static constexpr int badCredentials = 20002;     // unknown user or wrong password
    static constexpr int unsupportedGrant = 20003;   // grant type the server does not serve
    static constexpr int invalidGrant = 20004;       // trader or refresh token not issued (or spent)
    static constexpr int badRequest = 40000;         // body not of the expected form
    static constexpr int notAvailable = 40400;       // no such operation on this server
    static constexpr int internalError = 50000;      // a handler failed
};

} // namespace tavrin
