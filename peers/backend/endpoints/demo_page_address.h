#pragma once

#include <QString>

namespace tavrin {

struct BackendRequest;

// The address of one of the back end's own pages on the origin the request
// was sent to (its Host header); empty when the request names no usable
// host, so nothing else of the request ever reaches an address.
QString demoPageAddress(const BackendRequest &request, const QString &path);

} // namespace tavrin
