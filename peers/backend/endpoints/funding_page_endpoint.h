#pragma once

#include <QString>

namespace tavrin {

class BackendRouteTable;
struct BackendRequest;

// The broker's demo deposit and withdrawal page: GET "/demo/funding" gives a
// small HTML page (the currency from its "isUsd" parameter), which the web
// page configuration names as the transfer page.
class FundingPageEndpoint {
public:
    static QString path() { return QStringLiteral("/demo/funding"); }
    static void install(BackendRouteTable &routes);
    // The page's address on the origin the request was sent to (its Host
    // header); empty when the request names no usable host.
    static QString address(const BackendRequest &request);
};

} // namespace tavrin
