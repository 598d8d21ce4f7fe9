#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

struct ScreenContext;

// The account deletion pages over the demo account of the local back end,
// each in the form the window's width selects: the notice and account,
// the code, the reason, the notice of the reason path, the balance with
// the demo wallet, and both result pages.
std::unique_ptr<QWidget> deleteAccountScreen(const ScreenContext &context);
std::unique_ptr<QWidget> deleteAccountCodeScreen(const ScreenContext &context);
// Over the code page, the confirmation that follows an accepted code, as
// the window of its own it is: the desktop dialog, or the compact one
// (none at a width that shows the other form).
QWidget *deleteAccountConfirmDesktopPicture(QWidget &shown);
QWidget *deleteAccountConfirmCompactPicture(QWidget &shown);
std::unique_ptr<QWidget> deleteAccountReasonScreen(const ScreenContext &context);
std::unique_ptr<QWidget> deleteAccountTipScreen(const ScreenContext &context);
std::unique_ptr<QWidget> deleteAccountBalanceScreen(const ScreenContext &context);
// The balance page once its counter has reached the wallet's amount.
QWidget *deleteAccountBalancePicture(QWidget &shown);
std::unique_ptr<QWidget> deleteAccountSuccessScreen(const ScreenContext &context);
std::unique_ptr<QWidget> cancelAccountSuccessScreen(const ScreenContext &context);

} // namespace tavrin
