#pragma once

#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class MoreLogic;

// Every event of one day: the summary card (the day, the calendar and the
// number of rows) over all the rows, in one scrolling list; a spinner until
// the day has loaded (for good when it cannot).
class MorePage : public QWidget {
    Q_OBJECT
public:
    MorePage(std::shared_ptr<MoreLogic> logic, std::function<void()> back, QWidget *parent = nullptr);
    ~MorePage() override;

    MoreLogic &logic() const noexcept { return *logic_; }
    bool showsSpinner() const;
    QScrollArea *list() const noexcept { return list_; }

private:
    void rebuild();

    std::shared_ptr<MoreLogic> logic_;
    std::function<void()> back_;
    QWidget *spinner_;
    QScrollArea *list_;
    Subscription loadedWatch_;
};

} // namespace tavrin
