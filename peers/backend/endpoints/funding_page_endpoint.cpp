/*
 * Serves one constant HTML page from a fixed path and gives other code the link to it. Route and
 * link take the path from the same method, so a change there moves both together. The link is
 * built for each request, because its host is the one the caller used.
 */
#include "backend/endpoints/funding_page_endpoint.h"

#include "backend/endpoints/demo_page_address.h"
#include "backend/server/backend_request.h"
#include "backend/server/backend_response.h"
#include "backend/server/backend_route_table.h"

namespace tavrin {

namespace {

// Static, so nothing from the request is ever written into the page; the
// currency is read by the page itself.
const char *const page = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Funding</title>
<style>
body { margin: 0; font-family: sans-serif; background: #f4f6fa; color: #1c2633; }
main { max-width: 560px; margin: 48px auto; background: #fff; border: 1px solid #dfe5ee; border-radius: 12px; padding: 28px; }
h1 { font-size: 20px; margin: 0 0 6px; }
p { color: #5b6b80; font-size: 14px; line-height: 1.5; }
dl { display: grid; grid-template-columns: 160px 1fr; gap: 10px; font-size: 14px; }
dt { color: #5b6b80; } dd { margin: 0; font-weight: 600; }
</style></head>
<body><main>
<h1>Deposit and withdrawal</h1>
<p>Demo broker funding page. Send funds to the account below, quoting your account number.</p>
<dl>
<dt>Currency</dt><dd id="coin">USDT</dd>
<dt>Beneficiary</dt><dd>Tavrin Prime Ltd.</dd>
<dt>Bank</dt><dd>Demo Bank, Zurich</dd>
<dt>IBAN</dt><dd>CH93 0000 0000 0000 0000 0</dd>
</dl>
<script>
document.getElementById("coin").textContent =
  new URLSearchParams(location.search).get("isUsd") === "1" ? "USD" : "USDT";
</script>
</main></body></html>
)";

} // namespace

void FundingPageEndpoint::install(BackendRouteTable &routes)
{
    // The request is ignored, so the answer is the same for any query: the script in the page
    // turns isUsd=1 into USD, and isUsd=true or no parameter into USDT.
    routes.add("GET", path(), [](const BackendRequest &) {
        BackendResponse response;
        response.contentType = "text/html; charset=utf-8";
        response.body = QByteArray(page);
        return response;
    });
}

QString FundingPageEndpoint::address(const BackendRequest &request)
{
    // The result carries no query; a caller that wants USD adds isUsd=1 itself, after testing for
    // the empty result.
    return demoPageAddress(request, path());
}

} // namespace tavrin
