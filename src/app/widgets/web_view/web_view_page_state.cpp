#include "app/widgets/web_view/web_view_page_state.h"

#include <algorithm>

namespace tavrin {

WebViewPageState::WebViewPageState(QString pageAddress) : pageAddress_(std::move(pageAddress)) {}

void WebViewPageState::setUpStarted() { title_ = pageAddress_; }

void WebViewPageState::setUpSucceeded() { ready_ = true; }

void WebViewPageState::setUpFailed()
{
    failed_ = true;
    title_ = unavailableTitle();
}

void WebViewPageState::loadStarted(const QString &address)
{
    title_ = address.isEmpty() ? pageAddress_ : address;
    progress_ = 0.0;
    failed_ = false;
}

void WebViewPageState::progressChanged(int percent) { progress_ = std::clamp(percent, 0, 100) / 100.0; }

void WebViewPageState::loadStopped(const QString &pageTitle, const QString &address)
{
    title_ = !pageTitle.isEmpty() ? pageTitle : !address.isEmpty() ? address : pageAddress_;
    progress_ = 1.0;
    failed_ = false;
}

void WebViewPageState::loadFailed()
{
    // The load is over: the progress lines go, the title tells why.
    failed_ = true;
    title_ = pageErrorTitle();
    progress_ = 1.0;
}

bool WebViewPageState::beginLaunch()
{
    if (launchAttempted_)
        return false;
    launchAttempted_ = true;
    return true;
}

void WebViewPageState::launchInvalid()
{
    title_ = invalidUrlTitle();
    failed_ = true;
    launchAttempted_ = false;
}

void WebViewPageState::launchRefused(const QString &addressTried)
{
    title_ = addressTried;
    failed_ = true;
    launchAttempted_ = false;
}

} // namespace tavrin
