/*
 * Holds one input field, for an e-mail address or a phone number, and swaps it when the login type
 * changes. build() creates the field from settings_, which keeps the labels and callbacks for both
 * kinds so that either can be made again. After build() exactly one of email_ and phone_ is set,
 * and validate() and save() pass the call to that one.
 */
#include "app/widgets/other/account_input.h"

#include "app/services/global/global_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/other/rules/account_phone_countries.h"
#include "app/widgets/phone_field/intl_phone_field.h"

#include <QVBoxLayout>

namespace tavrin {

namespace {

// The language of the country names: the application's locale.
QString currentLanguageCode()
{
    // Without a registered global service the names are in English. The locale is read when a
    // phone field is built, so a field already shown keeps its language.
    if (const auto global = DependencyContainer::instance().tryFind<GlobalService>())
        return global->locale()().languageCode();
    return QStringLiteral("en");
}

} // namespace

AccountInput::AccountInput(Settings settings, QWidget *parent) : QWidget(parent), settings_(std::move(settings))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    build();
}

void AccountInput::setLoginType(LoginType type)
{
    // Returning early for the same type keeps the field and what was typed in it.
    if (type == settings_.loginType)
        return;
    settings_.loginType = type;
    build();
}

void AccountInput::build()
{
    // Deleting a field also takes it out of the layout and its parent; on the first build both
    // pointers are null and this does nothing. They are reset so that the one not rebuilt reads as
    // null.
    delete email_;
    delete phone_;
    email_ = nullptr;
    phone_ = nullptr;
    QWidget *field = nullptr;
    if (settings_.loginType == LoginType::email) {
        email_ = new OutlinedTextField({.label = settings_.emailLabel,
                                        .validator = settings_.emailValidator,
                                        .onSaved = settings_.onSavedEmail,
                                        .onChanged = settings_.onChangedEmail,
                                        .inputHints = Qt::ImhEmailCharactersOnly},
                                       this);
        field = email_;
    } else {
        phone_ = new IntlPhoneField({.countries = accountPhoneCountries(),
                                     .label = settings_.mobileLabel,
                                     .initialIsoCode = settings_.mobileIsoCode,
                                     .lengthErrorText = settings_.mobileLengthError,
                                     .languageCode = currentLanguageCode(),
                                     .onChanged = settings_.onChangedMobile,
                                     .onCountryChanged = settings_.onCountryChanged,
                                     .onSaved = settings_.onSavedMobile},
                                    this);
        field = phone_;
    }
    layout()->addWidget(field);
    // A child created after its parent is on screen starts hidden, so a field swapped in later has
    // to be shown.
    field->show();
}

// phone_ needs no check of its own, since it is set whenever email_ is null.
bool AccountInput::validate() { return email_ ? email_->validate() : phone_->validate(); }

void AccountInput::save()
{
    if (email_)
        email_->save();
    else
        phone_->save();
}

} // namespace tavrin
