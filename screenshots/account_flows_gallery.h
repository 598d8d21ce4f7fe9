#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

struct ScreenContext;

// The account flows' screens with demo data of the local back end: the
// sign-up form and the forgotten-password form in a flow-dialog card, the
// code sheet counting down along the bottom of the window, the
// forgotten-password page in question mode, the reset page and the
// security-question page with the demo account's question.
// Registers the clients of the local back end the account pages use (once).
void useAccountBackend(const ScreenContext &context);

std::unique_ptr<QWidget> signupScreen(const ScreenContext &context);
std::unique_ptr<QWidget> otpSheetScreen(const ScreenContext &context);
std::unique_ptr<QWidget> forgetPasswordCodeScreen(const ScreenContext &context);
std::unique_ptr<QWidget> forgetPasswordQuestionScreen(const ScreenContext &context);
std::unique_ptr<QWidget> resetPasswordScreen(const ScreenContext &context);
std::unique_ptr<QWidget> questionOtpScreen(const ScreenContext &context);

} // namespace tavrin
