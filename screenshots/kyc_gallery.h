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

} // namespace tavrin
