#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

class DependencyContainer;
struct ScreenContext;

// The demo user as a sign-in would have stored it, with the global service
// the settings screens work through.
DependencyContainer &withSignedInDemo(const ScreenContext &context);

// The settings centre and the security, change-password, system, language
// and about pages over a demo user of the local back end, each in the form
// the window width selects.
std::unique_ptr<QWidget> settingsCentreScreen(const ScreenContext &context);
std::unique_ptr<QWidget> securityPageScreen(const ScreenContext &context);
std::unique_ptr<QWidget> changePasswordScreen(const ScreenContext &context);
std::unique_ptr<QWidget> systemPageScreen(const ScreenContext &context);
std::unique_ptr<QWidget> languagePageScreen(const ScreenContext &context);
std::unique_ptr<QWidget> aboutPageScreen(const ScreenContext &context);

} // namespace tavrin
