#pragma once

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <functional>

class QGridLayout;

namespace tavrin {

// The summaries of the economic and the financial calendar: for each its
// count as the server reports it, today's date and the flags of the markets
// it covers; a tap on a panel opens that calendar. Side by side from 720
// wide (unless compact), else stacked; a placeholder while loading.
class InformationCard : public QWidget {
    Q_OBJECT
public:
    struct Input {
        QStringList financialIcons;
        QStringList economicIcons;
        int financialCount = 0;
        int economicCount = 0;
        bool isLoading = true;
        bool compact = false;
        bool showTitle = true;
        std::function<void()> onEconomicTap;
        std::function<void()> onFinancialTap;
    };

    explicit InformationCard(Input input, QWidget *parent = nullptr);

    bool sideBySide() const noexcept { return sideBySide_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();

    Input input_;
    QWidget *economic_ = nullptr;
    QWidget *financial_ = nullptr;
    QGridLayout *grid_ = nullptr;
    bool sideBySide_ = false;
};

} // namespace tavrin
