#pragma once

#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class IndustryDetailLogic;

// The stocks of one industry board: a hero with the count of constituents
// and advancers, the rows (each opens its stock's detail page) and, at the
// end, "BottomEnd" or a spinner; in a desktop window a header with a back
// button, an overview of the best and worst performer and of gainers and
// decliners beside the list. The next page loads when the list is scrolled
// within 100 of its end.
class IndustryDetailPage : public QWidget {
    Q_OBJECT
public:
    IndustryDetailPage(std::shared_ptr<IndustryDetailLogic> logic, QString industryName, QWidget *parent = nullptr);
    ~IndustryDetailPage() override;

    IndustryDetailLogic &logic() const noexcept { return *logic_; }
    QScrollArea *list() const noexcept { return scroll_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *stockTile(int index, bool desktop, QWidget *parent) const;
    QWidget *overview(QWidget *parent) const;

    std::shared_ptr<IndustryDetailLogic> logic_;
    QString industryName_;
    QVBoxLayout *outer_;
    QWidget *header_;
    QLabel *headerCount_ = nullptr;
    QWidget *body_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    bool desktop_ = false;
    std::vector<Subscription> watches_;
};

// Placeholder rows shaped like stock rows while the first page loads.
class IndustryItemLoadWidget : public QWidget {
    Q_OBJECT
public:
    IndustryItemLoadWidget(int itemCount, bool desktop, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int itemCount_;
    bool desktop_;
};

} // namespace tavrin
