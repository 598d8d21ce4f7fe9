#pragma once

#include "app/dataSdk/enums/coin_type.h"
#include "app/modules/home/widgets/dialogs/controllers/funding_address_loader.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class QToolButton;


namespace tavrin {

class GlyphIcon;

// The deposit or withdrawal window: a header (direction arrow, "入金" or
// "出金", the currency chip, close) over the broker's funding page in an
// embedded web view, a progress ring while its address is found, or a
// notice that the broker has configured no funding page. The address is
// looked up once per dialog.
class FullDesktopFundingDialog : public QWidget {
    Q_OBJECT

public:
    static constexpr int headerHeight = 58;
    static constexpr int screenInset = 28;

    struct Services {
        FundingAddressLoader::Services address;
        // The currency's display name.
        std::function<QString(CoinType)> nickname;
        // The embedded page of an address; empty: the address is shown as text.
        std::function<QWidget *(const QString &address, QWidget *parent)> webPage;

        static Services app();
    };

    enum class Page { loading, missing, web };

    FullDesktopFundingDialog(bool withdraw, std::optional<CoinType> coin, Services services, QWidget *parent = nullptr);
    ~FullDesktopFundingDialog() override;

    // 1080 x 740 on a screen larger than 1180 x 850, else 86 % of its width
    // and 84 % of its height, within the inset from its edges.
    static QSize sizeFor(const QSize &screen);

    bool withdraw() const noexcept { return withdraw_; }
    CoinType coin() const noexcept { return coin_; }
    Page page() const noexcept { return page_; }
    // The address the page shows; none until found or when there is none.
    const std::optional<QString> &address() const noexcept { return address_; }
    QLabel *titleLabel() const { return title_; }
    QLabel *coinChip() const { return chip_; }
    QToolButton *closeButton() const { return close_; }
    QWidget *webPage() const { return webPage_; }

signals:
    void closeRequested();
    // After the page area changed.
    void pageChanged();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildMissing();
    QCoro::Task<void> loadAddress(std::optional<CoinType> requested);
    void showAddress(std::optional<QString> address);
    void restyle();

    bool withdraw_;
    CoinType coin_;
    Services services_;
    Page page_ = Page::loading;
    std::optional<QString> address_;
    QLabel *title_ = nullptr;
    QLabel *chip_ = nullptr;
    QToolButton *close_ = nullptr;
    QWidget *arrow_ = nullptr;
    QStackedWidget *pages_ = nullptr;
    QWidget *missing_ = nullptr;
    GlyphIcon *missingIcon_ = nullptr;
    QLabel *missingTitle_ = nullptr;
    QLabel *missingHint_ = nullptr;
    QWidget *webPage_ = nullptr;
};

// Opens the funding dialog over the context's window (a click outside or
// Escape closes it) and completes when it has closed. Without a coin the
// wallet's currency at the moment the address is built counts.
QCoro::Task<void> openBrokerFundingWebsite(QWidget *context, bool withdraw,
                                           std::optional<CoinType> coin = std::nullopt);

} // namespace tavrin
