#pragma once

#include "app/dataSdk/utils/http_failure.h"

#include <QNetworkReply>

namespace tavrin {

// The failure kind of a network fault that left no usable answer.
HttpFailureKind networkErrorKind(QNetworkReply::NetworkError error);

// Whether the fault is only the network stack's view of an HTTP error
// status: the answer itself arrived whole and is usable.
bool isHttpStatusError(QNetworkReply::NetworkError error);

} // namespace tavrin
