#pragma once

#include "app/dataSdk/utils/http_event_listener.h"

namespace tavrin {

// The crash-report client's hold on a client's transport: every attempt
// leaves a breadcrumb (and span) with the installed crash reporting.
class CrashReportHttpListener : public HttpEventListener {
public:
    void callEnd(const HttpCallInfo &call, const HttpResponse &response, qint64 responseBodyBytes) override;
    void callFailed(const HttpCallInfo &call, const HttpFailure &failure) override;
};

} // namespace tavrin
