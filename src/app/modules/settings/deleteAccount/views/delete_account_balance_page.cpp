/*
 * Builds the page in a compact and a desktop form from the same four builders, each of which
 * stores the widgets it makes in members. The agreement and loading state live in the controller,
 * and the coin and amount in the wallet; the widgets report taps there and are updated through
 * subscriptions handed to keep(). In the compact form everything stands in one column, while on
 * the desktop the balance and coins go to the side panel and the agreement and buttons to the main
 * content.
 */
#include "app/modules/settings/deleteAccount/views/delete_account_balance_page.h"

#include "app/modules/settings/deleteAccount/controllers/delete_account_logic.h"
#include "app/modules/settings/deleteAccount/views/coin_btn.h"
#include "app/modules/settings/deleteAccount/views/delete_account_pages.h"
#include "app/modules/settings/deleteAccount/views/delete_account_parts.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/modules/settings/widgets/settings_dialog_button.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/numbers/animated_counter.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <chrono>

namespace tavrin {

namespace {

constexpr std::chrono::milliseconds kCountDuration{1000};
constexpr int kCoinColumnWidth = 102;

// The agreement: a tick box and its text; a tap anywhere on it, or on the
// box, flips the agreement. On the desktop a rounded tile.
class AgreementRow final : public QWidget {
public:
    AgreementRow(std::function<void()> onFlip, bool desktop) : onFlip_(std::move(onFlip)), desktop_(desktop)
    {
        setCursor(Qt::PointingHandCursor);
        box = new QCheckBox(this);
        // Keeps the box out of the keyboard focus order, so it is flipped by mouse.
        box->setFocusPolicy(Qt::NoFocus);
        // The signal must be clicked, not toggled: refresh() calls setChecked(), which emits
        // toggled but never clicked, so updating the box from the controller does not flip the
        // agreement again. A click the box takes does not reach the row's own mouse handlers, so
        // it flips once.
        connect(box, &QCheckBox::clicked, this, [this] { onFlip_(); });
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(desktop ? 14 : 0, desktop ? 14 : 4, desktop ? 14 : 0, desktop ? 14 : 4);
        line->setSpacing(8);
        line->addWidget(box, 0, Qt::AlignTop);
        line->addWidget(new ProfileText(keyText(QStringLiteral("deleteAccount_agree")), ProfileText::body()), 1);
    }

    // Public so that the page can set the tick from the controller's state.
    QCheckBox *box;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!desktop_)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor border = ColorSchemeExtension::outlineVariantColor(this);
        border.setAlphaF(0.14F);
        QColor fill = ColorSchemeExtension::surfaceColor(this);
        fill.setAlphaF(0.46F);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        // Releasing outside the row flips nothing, so a press can be taken back by dragging away.
        if (rect().contains(event->position().toPoint()))
            onFlip_();
    }
    // A plain QWidget ignores presses and lets them pass to its parent; accepting this one makes
    // the row receive the matching release.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    std::function<void()> onFlip_;
    bool desktop_;
};

Decimal amountOf(const std::shared_ptr<WalletService> &wallet)
{
    return wallet ? wallet->balance().amount().amount() : Decimal();
}

} // namespace

DeleteAccountBalancePage::DeleteAccountBalancePage(DependencyContainer &container, QWidget *parent)
    : DeleteAccountFormPage({keyText(QStringLiteral("deleteAccount_cancelTitle")),
                             keyText(QStringLiteral("deleteAccount_cancelTitle")),
                             QStringLiteral("核对钱包余额后确认继续注销"), Icon::wallet},
                            &ProfilePages::back, parent),
      logic_(DeleteAccountPages::logic(container))
{
    // Called here and not left to the base constructor: during that one, virtual calls would not
    // reach this class's builders, and logic_, which they read, would not be set yet.
    rebuild();
}

QWidget *DeleteAccountBalancePage::buildBalance(bool desktop)
{
    const auto wallet = logic_->walletService();
    const int weight = desktop ? 900 : 800;
    // No colour of its own: the counter takes the theme's text colour.
    TextStyle style = desktop ? TextSchemeExtension::headlineMediumTextStyle(this)
                              : TextSchemeExtension::titleLargeTextStyle(this);
    style.fontWeight = weight;
    style.color.reset();
    balance_ = new AnimatedCounter(amountOf(wallet), kCountDuration, style);
    // The amount depends on the wallet's details and on the selected coin, so a change of either
    // reads it again. The lambda goes through balance_ at call time and therefore moves the
    // counter of the latest build. Without a wallet the counter keeps its starting value.
    if (wallet) {
        const auto follow = [this, wallet] { balance_->setValue(amountOf(wallet)); };
        keep(wallet->walletDetail().subscribe([follow](const auto &) { follow(); }));
        keep(wallet->coinType().subscribe([follow](CoinType) { follow(); }));
    }
    return balance_;
}

QWidget *DeleteAccountBalancePage::buildCoins(bool desktop)
{
    // The list must hold just the buttons of this build: the subscription below walks it, and
    // buttons left from an earlier build may already be deleted.
    coins_.clear();
    const auto wallet = logic_->walletService();
    // Without a wallet USDT is shown as selected and taps on either button do nothing.
    const CoinType selected = wallet ? wallet->coinType()() : CoinType::usdt;
    QList<QWidget *> buttons;
    for (const CoinType coin : {CoinType::usdt, CoinType::usd}) {
        // A tap only asks the wallet to change the coin. The highlight moves when coinType reports
        // the new value, so it also follows a change made elsewhere and does not run ahead of the
        // wallet.
        auto *button = new CoinBtn(coin == selected, [wallet, coin] {
            if (wallet)
                wallet->onChangeCoin(coin);
        }, coin);
        coins_ << button;
        buttons << button;
    }
    if (wallet) {
        keep(wallet->coinType().subscribe([this](CoinType coin) {
            for (CoinBtn *button : std::as_const(coins_))
                button->setSelected(button->coin() == coin);
        }));
    }
    if (!desktop) {
        QWidget *column = deletion::column(buttons, 8);
        column->setFixedWidth(deletion::scaled(kCoinColumnWidth));
        return column;
    }
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    for (QWidget *button : buttons)
        line->addWidget(button);
    line->addStretch(1);
    return row;
}

QWidget *DeleteAccountBalancePage::buildAgreement(bool desktop)
{
    auto *row = new AgreementRow([logic = logic_] { logic->flipAgree(); }, desktop);
    agree_ = row->box;
    agreeRow_ = row;
    return row;
}

// Creates close_ and cancel_ without placing them, so both layouts must call this before they add
// the two buttons.
void DeleteAccountBalancePage::buildActions(bool desktop)
{
    const auto logic = logic_;
    // Holds the controller by shared pointer, so the button's action stays valid even after the
    // controller has left the container.
    const auto submit = [logic] { startDetached(logic->onSubmitReason(), QStringLiteral("Account closing")); };
    const QString closeLabel = keyText(QStringLiteral("deleteAccount_confirmCancelBtn"));
    close_ = desktop ? deletion::desktopButton(closeLabel, submit, 240)
                     : deletion::wideButton(closeLabel, submit, deletion::scaled(46));
    const int height = desktop ? 46 : deletion::scaled(46);
    cancel_ = new SettingsDialogButton(SettingsDialogButton::Kind::filledContainer, keyText(QStringLiteral("Cancel")),
                                       {desktop ? 180 : 0, height},
                                       [] { DeleteAccountPages().backPages(pagesOfReasonPath); });
    cancel_->setFixedHeight(height);
    if (desktop)
        cancel_->setFixedWidth(180);
    keep(logic_->isAgree().subscribe([this](bool) { refresh(); }));
    keep(logic_->isLoading().subscribe([this](bool) { refresh(); }));
    // Brings freshly built widgets to the controller's current state: if the agreement was ticked
    // before a rebuild, the new box starts ticked and the closing button enabled.
    refresh();
}

// The one place where controller state reaches the agreement and the closing button. Agreement and
// loading are applied separately: with the box ticked and a request running, the button is enabled
// and busy at once. The null checks let it run before either widget has been built.
void DeleteAccountBalancePage::refresh()
{
    if (agree_)
        agree_->setChecked(logic_->isAgree()());
    if (close_) {
        close_->setEnabled(logic_->isAgree()());
        close_->setBusy(logic_->isLoading()());
    }
}

QWidget *DeleteAccountBalancePage::buildCompactBody()
{
    QVBoxLayout *lines = nullptr;
    QWidget *body = deletion::column({}, 0, &lines);
    lines->addSpacing(deletion::scaled(48) - 16);
    lines->addWidget(deletion::pageTitle(keyText(QStringLiteral("deleteAccount_balanceTitle"))));
    lines->addSpacing(deletion::scaled(64));
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(deletion::column({new ProfileText(deletion::colonLabel(QStringLiteral("deleteAccount_balance")),
                                                     ProfileText::label()),
                                     buildBalance(false)},
                                    6),
                   1, Qt::AlignVCenter);
    row->addWidget(buildCoins(false), 0, Qt::AlignVCenter);
    lines->addLayout(row);
    lines->addSpacing(deletion::scaled(14));
    lines->addWidget(deletion::mutedText(keyText(QStringLiteral("deleteAccount_tip_balance")), 0.7));
    // The stretch pushes the agreement and buttons to the bottom of a tall page; the fixed spacing
    // after it keeps a gap when there is no height to spare.
    lines->addStretch(1);
    lines->addSpacing(deletion::scaled(24));
    lines->addWidget(buildAgreement(false));
    // Has to come before close_ and cancel_ are added below, since it creates them.
    buildActions(false);
    lines->addSpacing(deletion::scaled(16));
    lines->addWidget(close_);
    lines->addSpacing(deletion::scaled(16));
    lines->addWidget(cancel_);
    lines->addSpacing(deletion::scaled(40) - 16);
    return body;
}

QWidget *DeleteAccountBalancePage::buildDesktopContent()
{
    QVBoxLayout *lines = nullptr;
    QWidget *content = deletion::column({deletion::mutedText(keyText(QStringLiteral("deleteAccount_tip_balance")), 0.72)},
                                        0, &lines);
    lines->addSpacing(18);
    lines->addWidget(buildAgreement(true));
    lines->addSpacing(18);
    buildActions(true);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    actions->addWidget(close_);
    actions->addWidget(cancel_);
    // Takes up the remaining width, so the two buttons stay together at the left.
    actions->addStretch(1);
    lines->addLayout(actions);
    auto *panel = new SettingsDesktopPanel(keyText(QStringLiteral("deleteAccount_balanceTitle")),
                                           QStringLiteral("请确认已了解以下余额处理说明"), content);
    QVBoxLayout *mainLines = nullptr;
    QWidget *main = deletion::column({panel}, 0, &mainLines);
    // Lets the panel keep its own height at the top instead of growing with the page.
    mainLines->addStretch(1);
    return main;
}

QWidget *DeleteAccountBalancePage::buildSidePanel()
{
    // balance_ and coins_ are filled here on the desktop, not in buildDesktopContent(), so changes
    // to the main content leave them alone.
    return new SettingsDesktopPanel(keyText(QStringLiteral("deleteAccount_balance")),
                                    QStringLiteral("账户注销前的钱包余额"),
                                    deletion::column({buildBalance(true), buildCoins(true)}, 16));
}

} // namespace tavrin
