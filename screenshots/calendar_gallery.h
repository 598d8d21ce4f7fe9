#pragma once

#include "screenshots/screen_context.h"

#include <QWidget>

#include <memory>

namespace tavrin {

// The calendars against the local back end's demo calendar, for a
// signed-in demo user: each timeline at today, scrolled down and at a
// picked date, and one day's page, in the desktop layout and (the compact
// ones) in a phone-sized window.
std::unique_ptr<QWidget> calendarEconomicScreen(const ScreenContext &context);
std::unique_ptr<QWidget> calendarEconomicScrolledScreen(const ScreenContext &context);
std::unique_ptr<QWidget> calendarEconomicPickedScreen(const ScreenContext &context);
std::unique_ptr<QWidget> calendarFinancialScreen(const ScreenContext &context);
std::unique_ptr<QWidget> calendarDayScreen(const ScreenContext &context);
std::unique_ptr<QWidget> calendarEconomicCompactScreen(const ScreenContext &context);
std::unique_ptr<QWidget> calendarFinancialScrolledCompactScreen(const ScreenContext &context);
std::unique_ptr<QWidget> calendarDayCompactScreen(const ScreenContext &context);

} // namespace tavrin
