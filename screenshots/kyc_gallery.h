#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The identity verification page over the demo user, with the review
// records the local back end answers set to one onboarding state each:
// nothing submitted, identity under review, identity rejected, the account
// form returned with the reviewer's remark, and both steps complete (the
// back end's own records again, so it is the last of them).
std::unique_ptr<QWidget> kycUnsubmittedScreen(const ScreenContext &context);
std::unique_ptr<QWidget> kycIdentityReviewScreen(const ScreenContext &context);
std::unique_ptr<QWidget> kycIdentityFailedScreen(const ScreenContext &context);
std::unique_ptr<QWidget> kycAccountReturnedScreen(const ScreenContext &context);
std::unique_ptr<QWidget> kycVerifiedScreen(const ScreenContext &context);

// The first step's web page of the local back end, as the page's step
// button opens it: a window over the terminal's main window. The screen
// is the main window with the page; the picture is the web page's window
// once it has loaded.
std::unique_ptr<QWidget> kycStepWebPageScreen(const ScreenContext &context);
QWidget *kycStepWebPagePicture(QWidget &shown);

} // namespace tavrin
