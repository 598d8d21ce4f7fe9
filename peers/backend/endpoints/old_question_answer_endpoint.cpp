/*
 * Exchanges the right answer to an account's security question for a one-time token. check() reads
 * the body into a grant, looks up the account the grant names, compares the answer and issues the
 * token for that same grant, so the token belongs to the account that was checked.
 */
#include "backend/endpoints/old_question_answer_endpoint.h"

#include "app/utils/json/json_value.h"
#include "backend/demo/backend_state.h"
#include "backend/endpoints/app/app_account_fields.h"
#include "backend/server/app_call.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"
#include "backend/server/old_api_envelope.h"

namespace tavrin {

namespace {

// Refusals use this too, with an empty text, so the "token" key is present in each answer.
JsonObject tokenData(const QString &token) { return JsonObject{{QStringLiteral("token"), token}}; }

BackendResponse check(const BackendRequest &request, BackendState &state)
{
    OneTimeGrant grant;
    QString answer;
    try {
        // The empty third argument stands where other endpoints pass the signed-in user: this call
        // needs no sign-in.
        const RequestFields body = AppCall{request, state, {}}.body();
        grant = AppAccountFields::account(body, OneTimePurpose::verify);
        answer = body.requiredText(u"answer");
    } catch (const AppRefusal &refusal) {
        // Only the message of the refusal is taken over; the code is the older API's own.
        return OldApiEnvelope::failure(OldApiEnvelope::badRequest, refusal.msg, tokenData(QString()));
    }
    const BackendAccount *account = state.accounts.byAccount(grant.account, grant.type);
    // Must precede answerMatches(), which dereferences account. An account without a question is
    // answered like an unknown one.
    if (!account || account->securityQuestion.isEmpty())
        return OldApiEnvelope::failure(OldApiEnvelope::notFound, QStringLiteral("No security question for this account"),
                                       tokenData(QString()));
    if (!AccountStore::answerMatches(*account, answer))
        return OldApiEnvelope::failure(OldApiEnvelope::forbidden, QStringLiteral("The answer is not correct"),
                                       tokenData(QString()));
    return OldApiEnvelope::success(tokenData(state.oneTimeCodes.issue(grant)));
}

} // namespace

void OldQuestionAnswerEndpoint::install(BackendRouteTable &routes, BackendState &state)
{
    routes.add("POST", BackendPaths::app() + QStringLiteral("/api/mob/ucenter/user/checkPasswordQuestionAnswer"),
               [&state](const BackendRequest &request) { return check(request, state); });
}

} // namespace tavrin
