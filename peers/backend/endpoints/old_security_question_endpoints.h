#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// POST "/api/mob/ucenter/user/getPasswordQuestionByPhoneNumber/<number>"
// and ".../getPasswordQuestionByEmail/<address>" of the older API: the
// last path segment (percent-encoded, one segment) names the account; the
// answer's data is {"question": the account's security question}. An
// unknown account, or one without a question: code 404 with an empty
// question; a value that spans more than one segment is not this route's.
class OldSecurityQuestionEndpoints {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
