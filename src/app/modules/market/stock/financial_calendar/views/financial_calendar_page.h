#pragma once

#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_type.h"
#include "app/utils/clock/clock_animation.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QLabel;
class QStackedWidget;

namespace tavrin {

class CalendarTimeline;
class FinancialCalendarLogic;
class FinancialText;

// One calendar as an endless timeline of days: a narrow page (app bar with
// the date chip, the timeline, a floating back-to-today button) or, from
// 960 wide, a desktop page (header card, side panel, timeline card). Picking
// a date scrolls to it or re-anchors the timeline; a day's More opens its
// page.
class FinancialCalendarPage : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        // Opens one day's page.
        std::function<void(QDate day, FinancialCalendarType type)> openDay;
        // Leaves the page.
        std::function<void()> back;
    };

    FinancialCalendarPage(std::shared_ptr<FinancialCalendarLogic> logic, Actions actions, QWidget *parent = nullptr);
    ~FinancialCalendarPage() override;

    FinancialCalendarLogic &logic() const noexcept { return *logic_; }
    bool isDesktop() const noexcept { return desktop_; }
    // Null while the status is loading.
    CalendarTimeline *timeline() const noexcept { return timeline_; }
    QAbstractButton *dateChip() const noexcept { return dateChip_; }
    // The floating button (narrow) or the chip (desktop).
    QAbstractButton *backToToday() const noexcept { return backToday_; }
    bool showsBackToToday() const;
    // The side panel's count line (desktop only).
    FinancialText *countLine() const noexcept { return countLine_; }
    bool showsSpinner() const;

    // Opens the date picker over today - 365 to today + 365 days.
    void pickDate();
    // What the picker's Save does with a day.
    void choose(QDate day);
    void goToToday();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    QWidget *buildNarrow();
    QWidget *buildDesktop();
    QWidget *buildSidePanel(QWidget *parent);
    void syncStatus();
    void syncSelected();
    void afterGesture(std::function<void()> action);

    std::shared_ptr<FinancialCalendarLogic> logic_;
    Actions actions_;
    bool desktop_ = false;
    bool built_ = false;
    QWidget *body_ = nullptr;
    QStackedWidget *status_ = nullptr;
    CalendarTimeline *timeline_ = nullptr;
    QAbstractButton *dateChip_ = nullptr;
    QAbstractButton *backToday_ = nullptr;
    QLabel *selectedLine_ = nullptr;
    FinancialText *countLine_ = nullptr;
    ClockAnimation fade_{std::chrono::milliseconds(180)};
    Timer gesture_;
    std::vector<Subscription> watches_;
};

} // namespace tavrin
