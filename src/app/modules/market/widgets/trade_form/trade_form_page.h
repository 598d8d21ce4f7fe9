#pragma once

#include "app/data/model/trade/trade_entity.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QPushButton;
class QScrollArea;

namespace tavrin {

class MarketDetailLogic;
class TradeFormSection;
class TradeFormState;

// The order ticket of the instrument detail page. It shows the logic's
// instrument in one of three layouts, chosen by its window's width on
// every resize: the desktop dialog or the desktop page (by `isDialog`) on
// a desktop frame, the compact page on a narrower window. The layouts
// share one state, so a switch keeps what the user entered. Confirming
// hands the order over (`confirmed`); leaving hands nothing (`dismissed`).
// The form itself sends nothing.
class TradeFormPage : public QWidget {
    Q_OBJECT

public:
    struct Options {
        // The broker named under the OK button when the maker information
        // names none.
        QString fallbackBrokerLabel = QStringLiteral("Broker");
    };
    enum class Layout { desktopDialog, desktopPage, compactPage };

    TradeFormPage(MarketDetailLogic &logic, bool isDialog, Options options, QWidget *parent = nullptr);
    TradeFormPage(MarketDetailLogic &logic, bool isDialog, QWidget *parent = nullptr)
        : TradeFormPage(logic, isDialog, Options{}, parent)
    {
    }
    ~TradeFormPage() override;

    bool isDialog() const noexcept { return isDialog_; }
    Layout currentLayout() const noexcept { return layout_; }
    // The layout a window of that width shows.
    static Layout layoutFor(bool isDialog, qreal windowWidth);
    TradeFormState &state() const { return *state_; }
    const Options &options() const noexcept { return options_; }

    // The OK buttons of the current layout (one, or two on the desktop page).
    const QList<QPushButton *> &okButtons() const { return okButtons_; }

signals:
    void confirmed(const TradeEntity &entity);
    void dismissed();

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followWindow();
    void rebuild();
    void queueRebuild();
    QWidget *buildDesktopDialog();
    QWidget *buildDesktopScaffold();
    QWidget *buildCompactPage();
    QWidget *buildMarketForm(bool desktop, bool includeDesktopFunding);
    QPushButton *okButton(int height);
    void noticeUnaffordable();
    QScrollArea *scrolling(QWidget *content);
    template <typename Section, typename... Args>
    Section *section(Args &&...args);
    void refreshAll();
    void confirm();

    MarketDetailLogic &logic_;
    bool isDialog_;
    Options options_;
    std::unique_ptr<TradeFormState> state_;
    Layout layout_ = Layout::compactPage;
    QPointer<QWidget> watchedWindow_;
    QWidget *content_ = nullptr;
    QList<TradeFormSection *> sections_;
    QList<QPushButton *> okButtons_;
    // The order type the current layout was built for: the two show
    // different sections.
    int builtOrderType_ = -1;
    bool slideTabs_ = false;
    std::vector<Subscription> follows_;
    bool rebuilding_ = false;
    bool rebuildQueued_ = false;
};

} // namespace tavrin
