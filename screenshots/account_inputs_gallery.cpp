/*
 * Builds one widget that shows the account inputs side by side in four equal panels inside a
 * DesktopRootFrame. Helper functions make the parts without a parent and hand them to stacks,
 * cards and panels; Gallery installs the translator first, then assembles the columns in its
 * constructor. The coin icons' picture is loaded during that assembly, so construction can block
 * on the local back end. The controls get empty or do-nothing callbacks, as nothing has to react
 * to them here.
 */
#include "screenshots/account_inputs_gallery.h"

#include "app/localization/key_translator.h"
#include "app/utils/format/key_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/desktop_kit/desktop_panel.h"
#include "app/widgets/layout/desktop_root_frame.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/other/account_coin_icon.h"
#include "app/widgets/other/account_input.h"
#include "app/widgets/other/city_select_list.h"
#include "app/widgets/other/coin_type_switch_widget.h"
#include "app/widgets/other/country_select_list.h"
#include "app/widgets/other/login_type_switch_widget.h"
#include "app/widgets/other/password_input.h"
#include "app/widgets/phone_field/intl_phone_field.h"
#include "app/widgets/phone_field/rules/phone_country_table.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "screenshots/screen_context.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tavrin {

namespace {

const QMargins kPanelPadding(20, 20, 20, 20);

// addWidget reparents each item to the holder, so the caller hands over its widgets and gets one
// back. The trailing stretch takes up the spare height; without it the items would be spread over
// the whole column.
QWidget *stack(const QList<QWidget *> &items, int spacing = 14)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *item : items)
        layout->addWidget(item, 0, Qt::AlignTop);
    layout->addStretch(1);
    return holder;
}

// One login form's account part: its switch and the field of its type.
QWidget *loginForm(LoginType type)
{
    // The order is email, then mobile: an email form gives {true, false}, a mobile form {false,
    // true}.
    QList<bool> flags{type == LoginType::email, type == LoginType::mobile};
    auto *toggle = new LoginTypeSwitchWidget({.onPressed = [](int) {}, .isSelected = flags, .segmentWidth = 86});
    auto *input = new AccountInput({.loginType = type,
                                    .mobileIsoCode = QStringLiteral("JP"),
                                    .emailLabel = keyText(QStringLiteral("login_loginPage_email")),
                                    .mobileLabel = keyText(QStringLiteral("login_loginPage_phone")),
                                    .emailValidator = {},
                                    .onCountryChanged = {},
                                    .onSavedEmail = {},
                                    .onSavedMobile = {},
                                    .mobileLengthError = keyText(QStringLiteral("errorTip_mobileFormat")),
                                    .onChangedEmail = {},
                                    .onChangedMobile = {}});
    // A form of the mobile type has no email field, so the pointer tells which of the two editors
    // there is to fill.
    if (input->emailField())
        input->emailField()->editor()->setText(QStringLiteral("trader@tavrin.test"));
    else
        input->phoneField()->editor()->setText(QStringLiteral("09012345678"));
    return stack({toggle, input}, 10);
}

PasswordInput *password(bool obscure)
{
    auto *field = new PasswordInput({.obscure = obscure,
                                     .label = keyText(QStringLiteral("login_loginPage_password")),
                                     .onToggleVisibility = {},
                                     .validator = {},
                                     .onSaved = {},
                                     .onChanged = {}});
    field->field()->editor()->setText(QStringLiteral("Secret2024"));
    return field;
}

// The wallet's card behind the coin switch: a dark surface in both
// schemes, so that the unselected coin's white reads.
class WalletCard : public QWidget {
public:
    WalletCard(QWidget *content)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Written as alpha, red, green, blue. QColor ignores the alpha of such a value, so the
        // card would stay opaque whatever the first byte says.
        painter.setBrush(QColor(0xFF1B2633));
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

QWidget *coinArea()
{
    // Two-way choice: a coin other than usd is called USDT.
    const auto coinName = [](CoinTypeEnum coin) {
        return coin == CoinTypeEnum::usd ? QStringLiteral("USD") : QStringLiteral("USDT");
    };
    auto *usd = new CoinTypeSwitchWidget({.coinType = CoinType::usd, .onChanged = [](CoinType) {}, .coinName = coinName});
    auto *usdt = new CoinTypeSwitchWidget({.coinType = CoinType::usdt, .onChanged = [](CoinType) {}, .coinName = coinName});
    return new WalletCard(stack({usd, usdt}, 12));
}

// The icons at the wallet's sizes: usd with a picture of the demo back
// end, usdt without an address (the wallet instead).
QWidget *coinIcons(const QUrl &backendOrigin)
{
    // The path is cut from the origin, so one ending in /api becomes the bare origin followed by
    // /demo/avatar_2.png. The same string serves the cache check, the load and the icon source
    // below; if they differed, the icons would ask for a picture that was not loaded ahead.
    const QString picture = backendOrigin.toString(QUrl::RemovePath | QUrl::StripTrailingSlash) +
                            QStringLiteral("/demo/avatar_2.png");
    // Loaded before the icons are made, so that the first picture taken
    // shows it (a held picture shows at once).
    if (NetworkImageLoader::shared().cached(QUrl(picture)).isNull())
        QCoro::waitFor(NetworkImageLoader::shared().load(QUrl(picture)));
    // picture is captured by value because the icons may call this after coinIcons has returned,
    // when a reference would dangle.
    const CoinIconSource source{[picture](CoinTypeEnum coin) { return coin == CoinTypeEnum::usd ? picture : QString(); },
                                {}};
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // Makes four icons: each coin once at 36, scaled to fill its box, and once at 32, fitted
    // inside it, so both aspect modes are seen.
    for (const CoinTypeEnum coin : {CoinTypeEnum::usd, CoinTypeEnum::usdt}) {
        row->addWidget(new AccountCoinIcon(source, coin, 36, Qt::KeepAspectRatioByExpanding), 0, Qt::AlignVCenter);
        row->addWidget(new AccountCoinIcon(source, coin, 32, Qt::KeepAspectRatio), 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    return holder;
}

// A sheet open over a panel's area, as it opens over the window.
class SheetArea : public QWidget {
public:
    explicit SheetArea(SelectListSheet *sheet) : sheet_(sheet)
    {
        // setParent hides a widget, so show() has to follow it. The sheet is in no layout and its
        // size hint does not reach this area; the minimum height of 420 is what asks the panel for
        // room.
        sheet_->setParent(this);
        sheet_->show();
        setMinimumHeight(420);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // With no layout in the area, this is what sizes the sheet; without it the sheet would not
        // follow the panel.
        sheet_->setGeometry(rect());
        QWidget::resizeEvent(event);
    }

private:
    SelectListSheet *sheet_;
};

class Gallery : public QWidget {
public:
    explicit Gallery(const ScreenContext &context)
    {
        // Comes before the columns are built, since their labels are made from keys at
        // construction.
        KeyTranslator::install();
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(8);
        // The table is searched by ISO code, but the country sheet takes its selection as a flag.
        // Without an AL entry this stays empty.
        QString albania;
        for (const PhoneCountry &country : phoneCountryTable()) {
            if (country.isoCode == u"AL")
                albania = country.flag;
        }
        // Static, so it outlives each CitySelectList built over it. It is const and
        // default-constructed, so no city is ever put into it.
        static const Observable<QList<CityItem>> noCities;
        const QList<QWidget *> columns{
            stack({loginForm(LoginType::email), loginForm(LoginType::mobile), password(true), password(false)}, 22),
            stack({coinArea(), coinIcons(context.backendOrigin)}, 22),
            new SheetArea(new CountrySelectList({.selectedFlag = albania, .onSelected = {}})),
            new SheetArea(new CitySelectList(noCities, {})),
        };
        // The panels share the width evenly, whatever their content asks for.
        for (QWidget *content : columns) {
            auto *box = new DesktopPanel(content, kPanelPadding);
            // Ignored makes the layout disregard the content's width hint, and the equal stretch
            // of 1 decides instead. A gallery 1280 wide has 1280 - 2 * 16 - 3 * 8 = 1224 left for
            // the panels, 306 each. Under a policy that respects hints, a wide form would take
            // space from its neighbours.
            box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            row->addWidget(box, 1);
        }
    }

protected:
    // The adapter is one shared instance and gets the size of the whole window, not of this
    // widget, which the surrounding frame can make smaller.
    void resizeEvent(QResizeEvent *event) override
    {
        // What the application window tells the screen adapter.
        ScreenAdapter::instance().setSize(QSizeF(window()->size()));
        QWidget::resizeEvent(event);
    }
};

} // namespace

std::unique_ptr<QWidget> accountInputsGallery(const ScreenContext &context)
{
    return std::make_unique<DesktopRootFrame>(new Gallery(context));
}

} // namespace tavrin
