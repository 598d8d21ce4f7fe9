#include "app/data/providers/api_provider.h"

#include "app/dataSdk/utils/http_client.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/utils/model/json_text_form.h"
#include "app/utils/model/model_writer.h"

#include <exception>
#include <optional>

namespace tavrin {

namespace {

// The friend-request list is paged by number with a fixed page size.
constexpr qint64 friendRequestPageSize = 30;

// A header or query value from a member of a header or parameter object:
// a text unchanged, another value in its text form; null gives none.
std::optional<QString> parameterText(const JsonValue &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.isString() ? value.asString() : jsonTextForm(value);
}

HttpRequestOptions withoutBody()
{
    return {};
}

HttpRequestOptions withBody(JsonObject body)
{
    HttpRequestOptions options;
    options.body = std::move(body);
    return options;
}

template <typename Request>
HttpRequestOptions withBodyOf(const Request &request)
{
    return withBody(request.toJson());
}

HttpRequestOptions forOrder(JsonObject body, bool silentError)
{
    HttpRequestOptions options = withBody(std::move(body));
    options.extra.silentError = silentError;
    return options;
}

HttpRequestOptions withOtpHeaders(JsonObject body, const OtpTokenHeaders &headers)
{
    HttpRequestOptions options = withBody(std::move(body));
    const JsonObject written = headers.toJson();
    for (const JsonMember &member : written) {
        if (const std::optional<QString> value = parameterText(member.value))
            options.headers.set(member.key.toUtf8(), value->toUtf8());
    }
    return options;
}

HttpRequestOptions forPageNumber(qint64 page)
{
    ModelWriter w;
    w.integer(u"page", page).integer(u"pageSize", friendRequestPageSize);
    return withBody(w.object());
}

// A multipart form of the files, every part under the field name.
HttpRequestOptions forUpload(QList<HttpMultipartFile> files, const QString &field, UploadProgress onSendProgress)
{
    HttpMultipartForm form;
    for (HttpMultipartFile &file : files) {
        file.field = field;
        form.files.append(std::move(file));
    }
    HttpRequestOptions options;
    options.body = std::move(form);
    // The network layer adds the boundary of the form it writes.
    options.headers.set("Content-Type", "multipart/form-data");
    options.onSendProgress = std::move(onSendProgress);
    return options;
}

HttpRequestOptions forBatchUpload(QList<HttpMultipartFile> files, UploadProgress onSendProgress,
                                  const PublicUploadBatchParams &params)
{
    HttpRequestOptions options = forUpload(std::move(files), QStringLiteral("files"), std::move(onSendProgress));
    const JsonObject written = params.toJson();
    for (const JsonMember &member : written) {
        if (const std::optional<QString> value = parameterText(member.value))
            options.queryParameters.append({member.key, *value});
    }
    return options;
}

// An envelope as a worker read it, or what reading it threw.
template <typename Data>
struct WorkerEnvelope {
    std::optional<ApiBaseResponseModel<Data>> envelope;
    std::exception_ptr failure;
};

template <typename Decoding, typename Data>
HttpWorkerReader envelopeReader()
{
    return [](const JsonValue &answer) -> std::shared_ptr<const void> {
        auto read = std::make_shared<WorkerEnvelope<Data>>();
        try {
            read->envelope = Decoding::template decode<Data>(answer);
        } catch (...) {
            read->failure = std::current_exception();
        }
        return read;
    };
}

} // namespace

ApiProvider::ApiProvider(HttpUtil *http) : http_(http) {}

ApiProvider ApiProvider::readingOnWorkers() const
{
    ApiProvider onWorkers = *this;
    onWorkers.readOnWorkers_ = true;
    return onWorkers;
}

std::shared_ptr<HttpClient> ApiProvider::client() const
{
    return (http_ ? *http_ : HttpUtil::instance()).client().shared_from_this();
}

template <typename Decoding, typename Data>
QCoro::Task<ApiBaseResponseModel<Data>> ApiProvider::call(std::shared_ptr<HttpClient> client, ApiOperation operation,
                                                          HttpRequestOptions options, bool onWorker)
{
    const ApiOperationInfo &row = apiOperationInfo(operation);
    options.method = QByteArray(row.method);
    options.path = QString::fromLatin1(row.path);
    options.extra.noRetry = options.extra.noRetry || row.noRetry;
    if (onWorker)
        options.workerReader = envelopeReader<Decoding, Data>();
    const HttpResponse response = co_await client->send(std::move(options));
    if (!response.workerRead)
        co_return Decoding::template decode<Data>(response.data);
    const auto &read = *std::static_pointer_cast<const WorkerEnvelope<Data>>(response.workerRead);
    if (read.failure)
        std::rethrow_exception(read.failure);
    co_return *read.envelope;
}

#define TAVRIN_API_RESULT(Data) QCoro::Task<ApiBaseResponseModel<Data>>
#define TAVRIN_API_SEND(name, Data, Decoding, options) \
    return call<Decoding, Data>(client(), ApiOperation::name, options, readOnWorkers_);

#define TAVRIN_API_DEFINE_Nothing(name, Body, Data, Decoding) \
    TAVRIN_API_RESULT(Data) ApiProvider::name() const { TAVRIN_API_SEND(name, Data, Decoding, withoutBody()) }
#define TAVRIN_API_DEFINE_Request(name, Body, Data, Decoding)               \
    TAVRIN_API_RESULT(Data) ApiProvider::name(const Body &request) const \
    {                                                                     \
        TAVRIN_API_SEND(name, Data, Decoding, withBodyOf(request))        \
    }
#define TAVRIN_API_DEFINE_Order(name, Body, Data, Decoding)                                   \
    TAVRIN_API_RESULT(Data) ApiProvider::name(const Body &request, bool silentError) const \
    {                                                                                       \
        TAVRIN_API_SEND(name, Data, Decoding, forOrder(request.toJson(), silentError))      \
    }
#define TAVRIN_API_DEFINE_OtpHeaders(name, Body, Data, Decoding)                                                  \
    TAVRIN_API_RESULT(Data) ApiProvider::name(const Body &request, const OtpHeadersFor<Body>::type &headers) const \
    {                                                                                                           \
        TAVRIN_API_SEND(name, Data, Decoding, withOtpHeaders(request.toJson(), headers))                        \
    }
#define TAVRIN_API_DEFINE_PageNumber(name, Body, Data, Decoding) \
    TAVRIN_API_RESULT(Data) ApiProvider::name(qint64 page) const { TAVRIN_API_SEND(name, Data, Decoding, forPageNumber(page)) }
#define TAVRIN_API_DEFINE_Upload(name, Body, Data, Decoding)                                          \
    TAVRIN_API_RESULT(Data) ApiProvider::name(HttpMultipartFile file, UploadProgress onSendProgress) const \
    {                                                                                                 \
        TAVRIN_API_SEND(name, Data, Decoding,                                                         \
                        forUpload({std::move(file)}, QStringLiteral("file"), std::move(onSendProgress)))  \
    }
#define TAVRIN_API_DEFINE_UploadOptionalProgress(name, Body, Data, Decoding) \
    TAVRIN_API_DEFINE_Upload(name, Body, Data, Decoding)
#define TAVRIN_API_DEFINE_UploadBatch(name, Body, Data, Decoding)                                          \
    TAVRIN_API_RESULT(Data)                                                                                \
    ApiProvider::name(QList<HttpMultipartFile> files, UploadProgress onSendProgress,                       \
                      const PublicUploadBatchParams &params) const                                         \
    {                                                                                                      \
        TAVRIN_API_SEND(name, Data, Decoding, forBatchUpload(std::move(files), std::move(onSendProgress), params)) \
    }
#define TAVRIN_API_DEFINE(Shape, name, Verb, path, Body, Data, Decoding, Retry) \
    TAVRIN_API_DEFINE_##Shape(name, Body, Data, Decoding)

TAVRIN_API_OPERATIONS(TAVRIN_API_DEFINE)

#undef TAVRIN_API_DEFINE
#undef TAVRIN_API_DEFINE_UploadBatch
#undef TAVRIN_API_DEFINE_UploadOptionalProgress
#undef TAVRIN_API_DEFINE_Upload
#undef TAVRIN_API_DEFINE_PageNumber
#undef TAVRIN_API_DEFINE_OtpHeaders
#undef TAVRIN_API_DEFINE_Order
#undef TAVRIN_API_DEFINE_Request
#undef TAVRIN_API_DEFINE_Nothing
#undef TAVRIN_API_SEND
#undef TAVRIN_API_RESULT

ApiProvider::SupportCoinCall ApiProvider::boundPublicGetSupportCoin() const
{
    return [provider = *this] { return provider.publicGetSupportCoin(); };
}

ApiProvider::SpotWalletCall ApiProvider::boundFundGetSpotWallet() const
{
    return [provider = *this] { return provider.fundGetSpotWallet(); };
}

} // namespace tavrin
