#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// POST "/api/mob/ucenter/user/checkPasswordQuestionAnswer" of the older
// API, JSON body {"type": 0 (e-mail) or 1 (mobile), "account", "answer"}:
// when the answer is that of the account's security question, the data is
// {"token": a one-time token}, which "auth/reset-password" takes as its
// "otp-token" once, like the token of a checked e-mail or text code. A
// wrong answer (code 403) or an account without a question (code 404) is
// refused with an empty token; a body of the wrong form is code 400.
class OldQuestionAnswerEndpoint {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
