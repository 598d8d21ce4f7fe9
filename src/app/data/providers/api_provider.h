#pragma once

#include "app/data/providers/api_answer_decoding.h"
#include "app/data/providers/api_operation_info.h"
#include "app/data/providers/api_operations.h"
#include "app/dataSdk/model/api_base_response_model.h"
#include "app/dataSdk/utils/http_multipart_form.h"
#include "app/dataSdk/utils/http_request_options.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <memory>

namespace tavrin {

class HttpClient;
class HttpUtil;

// Called while a form is sent: bytes sent so far, bytes in total.
using UploadProgress = std::function<void(qint64, qint64)>;

// The typed client of the application API, registered in the dependency
// container by its type without a tag (the older client has the tag
// "ApiProviderOld"). One operation per row of the operation table
// (api_operations.h), each named as its row: it builds the request, sends
// it through the main HTTP client and decodes the answer into the
// envelope. It adds no caching, retry or error handling of its own, and
// catches nothing: every failure of the HTTP client or of the decoding
// reaches the caller as the failure of the awaited call.
//
// The operations copy their arguments into the request before they
// return, so the caller's objects need not outlive the call, and a running
// call does not need the provider either.
class ApiProvider {
public:
    // The process's HTTP client of the application API when none is given.
    explicit ApiProvider(HttpUtil *http = nullptr);

    // The same client, except that each answer is decoded and read into its
    // envelope on a worker thread rather than on the caller's: for answers
    // of thousands of items. The interceptors see the answer once it has
    // been read, so a call gives the same result and fails with the same
    // failure either way.
    ApiProvider readingOnWorkers() const;

#define TAVRIN_API_DATA(Data) QCoro::Task<ApiBaseResponseModel<Data>>
#define TAVRIN_API_DECLARE_Nothing(name, Body, Data) TAVRIN_API_DATA(Data) name() const;
#define TAVRIN_API_DECLARE_Request(name, Body, Data) TAVRIN_API_DATA(Data) name(const Body &request) const;
#define TAVRIN_API_DECLARE_Order(name, Body, Data) \
    TAVRIN_API_DATA(Data) name(const Body &request, bool silentError = false) const;
#define TAVRIN_API_DECLARE_OtpHeaders(name, Body, Data) \
    TAVRIN_API_DATA(Data) name(const Body &request, const OtpHeadersFor<Body>::type &headers) const;
#define TAVRIN_API_DECLARE_PageNumber(name, Body, Data) TAVRIN_API_DATA(Data) name(qint64 page) const;
#define TAVRIN_API_DECLARE_Upload(name, Body, Data) \
    TAVRIN_API_DATA(Data) name(HttpMultipartFile file, UploadProgress onSendProgress) const;
#define TAVRIN_API_DECLARE_UploadOptionalProgress(name, Body, Data) \
    TAVRIN_API_DATA(Data) name(HttpMultipartFile file, UploadProgress onSendProgress = {}) const;
#define TAVRIN_API_DECLARE_UploadBatch(name, Body, Data) \
    TAVRIN_API_DATA(Data)                                \
    name(QList<HttpMultipartFile> files, UploadProgress onSendProgress, const PublicUploadBatchParams &params) const;
#define TAVRIN_API_DECLARE(Shape, name, Verb, path, Body, Data, Decoding, Retry) \
    TAVRIN_API_DECLARE_##Shape(name, Body, Data)

    TAVRIN_API_OPERATIONS(TAVRIN_API_DECLARE)

#undef TAVRIN_API_DECLARE
#undef TAVRIN_API_DECLARE_UploadBatch
#undef TAVRIN_API_DECLARE_UploadOptionalProgress
#undef TAVRIN_API_DECLARE_Upload
#undef TAVRIN_API_DECLARE_PageNumber
#undef TAVRIN_API_DECLARE_OtpHeaders
#undef TAVRIN_API_DECLARE_Order
#undef TAVRIN_API_DECLARE_Request
#undef TAVRIN_API_DECLARE_Nothing
#undef TAVRIN_API_DATA

    // The two operations handed out as calls without arguments, bound to
    // this client (for HttpUtil::runWithSilentErrors and callers that take
    // a request to make).
    using SupportCoinCall = std::function<QCoro::Task<ApiBaseResponseModel<CoinDTO<SupportCoinDTO>>>()>;
    using SpotWalletCall = std::function<QCoro::Task<ApiBaseResponseModel<WalletDetailVO>>()>;
    SupportCoinCall boundPublicGetSupportCoin() const;
    SpotWalletCall boundFundGetSpotWallet() const;

private:
    // The one call path of every operation: the row's verb, path and retry
    // mark on the options the shape prepared, the answer decoded as the
    // row says.
    template <typename Decoding, typename Data>
    static QCoro::Task<ApiBaseResponseModel<Data>> call(std::shared_ptr<HttpClient> client, ApiOperation operation,
                                                        HttpRequestOptions options, bool onWorker);

    std::shared_ptr<HttpClient> client() const;

    HttpUtil *http_;
    bool readOnWorkers_ = false;
};

} // namespace tavrin
