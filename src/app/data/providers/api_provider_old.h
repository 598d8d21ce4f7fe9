#pragma once

#include "app/data/model/market/economic_calendar_list_item.h"
#include "app/data/model/market/financial_calendar_list_item.h"
#include "app/data/model/trade/bank_card_info.h"
#include "app/dataSdk/model/api_base_response_model_old.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavrin {

class HttpClient;
class HttpUtilOld;

// The social and security switches of the account dialog, sent under
// their own names.
struct SecurityProfileSwitches {
    bool addFriend = false;
    bool friendSearch = false;
    bool isQuestionCompleted = false;
    bool publicEmail = false;
    bool publicInfo = false;
    bool publicTrading = false;
    bool publicTradingHistory = false;
    bool twoStep = false;
    bool verificationFriend = false;

    JsonObject toJson() const;
};

// The typed client of the older API (paths under "/api/mob/"), registered
// in the dependency container under the tag "ApiProviderOld". Every
// operation completes with the older envelope; a business refusal is not a
// failure (`success` false with the server's `message`), and every failure
// - transport, time-out, error status, an ended session, an answer that is
// not a JSON object, an unreadable envelope - reaches the caller unchanged,
// without a notice.
class ApiProviderOld {
public:
    static QString containerTag() { return QStringLiteral("ApiProviderOld"); }

    // The process's older client when none is given.
    explicit ApiProviderOld(HttpUtilOld *http = nullptr);

    QCoro::Task<ApiBaseResponseModelOld<JsonValue>> updateSecurityProfile(SecurityProfileSwitches switches);
    // The number or address is sent as one percent-encoded path segment.
    QCoro::Task<ApiBaseResponseModelOld<QString>> getQuestionByMobile(QString mobile);
    QCoro::Task<ApiBaseResponseModelOld<QString>> getQuestionByEmail(QString email);
    // Checks the answer to the security question of the account (type 0:
    // e-mail address, 1: mobile number); the data is the one-time token the
    // password reset takes as its "otp-token" (empty with a refusal). An
    // answer whose data is not {"token": text}, or a success without a
    // token, fails with a FormatException.
    QCoro::Task<ApiBaseResponseModelOld<QString>> checkPasswordQuestionAnswer(qint64 type, QString account,
                                                                              QString answer);
    QCoro::Task<ApiBaseResponseModelOld<QList<FinancialCalendarListItem>>> getFinancialCalendarByDayList(QString date);
    QCoro::Task<ApiBaseResponseModelOld<QList<EconomicCalendarListItem>>> getEconomicByDayList(QString date);
    QCoro::Task<ApiBaseResponseModelOld<BankCardInfo>> getBankCard();
    QCoro::Task<ApiBaseResponseModelOld<JsonValue>> deleteChatMsg(QStringList ids);

private:
    HttpClient &client() const;

    HttpUtilOld *http_;
};

} // namespace tavrin
