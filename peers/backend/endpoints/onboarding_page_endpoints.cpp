/*
 * Serves the demo onboarding forms as fixed HTML pages. install() lists the pages with their
 * paths, html() joins the common head, the page's own body and the closing tags, and each route
 * answers with the finished bytes. Nothing is read from the request or kept between requests.
 */
#include "backend/endpoints/onboarding_page_endpoints.h"

#include "backend/server/backend_request.h"
#include "backend/server/backend_response.h"
#include "backend/server/backend_route_table.h"

namespace tavrin {

namespace {

// Static, so nothing from the request is ever written into a page.
const char *const pageHead = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>%1</title>
<style>
body { margin: 0; font-family: sans-serif; background: #f4f6fa; color: #1c2633; }
main { max-width: 560px; margin: 48px auto; background: #fff; border: 1px solid #dfe5ee; border-radius: 12px; padding: 28px; }
h1 { font-size: 20px; margin: 0 0 6px; }
p { color: #5b6b80; font-size: 14px; line-height: 1.5; }
li { font-size: 14px; line-height: 1.8; }
</style></head>
<body><main>
)";

// body is a ready HTML fragment and title is put into the head unescaped, so both must be valid
// markup as written.
struct OnboardingPage {
    QString path;
    const char *title;
    const char *body;
};

QByteArray html(const OnboardingPage &page)
{
    // Only the head goes through arg(), so a percent sign in a page body is left alone, while a
    // further numbered marker in the head would not be filled. Head and title are read as Latin-1,
    // but the body bytes go out unchanged and must already be the UTF-8 that the page declares.
    return QString::fromLatin1(pageHead).arg(QString::fromLatin1(page.title)).toUtf8() + QByteArray(page.body)
           + QByteArray("</main></body></html>\n");
}

} // namespace

void OnboardingPageEndpoints::install(BackendRouteTable &routes)
{
    const OnboardingPage pages[] = {
        {kycPath(), "Identity verification",
         "<h1>Identity verification</h1>\n<p>Demo identity check. The review is done by the operator; close this "
         "page to return to the terminal.</p>\n<ul><li>Personal information</li><li>Government ID</li>"
         "<li>Facial recognition</li></ul>\n"},
        {openAccountPath(), "Account opening",
         "<h1>Account opening</h1>\n<p>Demo suitability assessment and compliance review of the trading "
         "account.</p>\n<ul><li>Country and address</li><li>Occupation and income</li><li>Financial status</li>"
         "<li>Tax information</li><li>Trading experience</li><li>Risk assessment</li><li>Data security</li></ul>\n"},
        {editOpenAccountPath(), "Account application",
         "<h1>Account application</h1>\n<p>Demo form to review and correct the submitted account application.</p>\n"},
    };
    for (const OnboardingPage &page : pages) {
        // The page is built once, at installation, and the handler owns its copy, so it does not
        // depend on the local pages array after install() returns.
        routes.add("GET", page.path, [body = html(page)](const BackendRequest &) {
            BackendResponse response;
            response.contentType = "text/html; charset=utf-8";
            response.body = body;
            return response;
        });
    }
}

} // namespace tavrin
