/*
 * Lets the user replace a phone number, starting from the stored one split into country and
 * digits. Edits of the digits and of the country both end in changed(), which keeps the latest
 * entry in phone_ and the outcome of its check in message_. The button runs submit(), which reads
 * those two and either asks the field to validate or hands the entry to onSave. The page does not
 * close itself after saving; that is left to the callback.
 */
#include "app/modules/settings/editors/views/page_phone_editor.h"

#include "app/modules/settings/editors/controllers/stored_phone_number.h"
#include "app/modules/settings/editors/views/profile_editor_frame.h"
#include "app/modules/settings/editors/views/profile_pages.h"
#include "app/modules/settings/editors/views/profile_text.h"
#include "app/services/global/global_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/utils/validation/validator_util.h"
#include "app/widgets/other/rules/account_phone_countries.h"
#include "app/widgets/phone_field/intl_phone_field.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The country names follow the app's language.
QString namesLanguage()
{
    // The language is read once while the page is built, and English stands in when no
    // GlobalService is registered.
    const auto global = DependencyContainer::instance().tryFind<GlobalService>();
    return global ? global->locale()().languageCode() : QStringLiteral("en");
}

} // namespace

PagePhoneEditor::PagePhoneEditor(Settings settings, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), settings_(std::move(settings)),
      phone_(StoredPhoneNumber::parse(settings_.value, accountPhoneCountries()))
{
    // No check of the digits' count: an empty number is the only refusal.
    field_ = new IntlPhoneField({.countries = accountPhoneCountries(),
                                 .label = keyText(QStringLiteral("login_loginPage_phone")),
                                 .initialIsoCode = phone_.isoCode,
                                 .lengthErrorText = QString(),
                                 .languageCode = namesLanguage(),
                                 .onChanged = [this](const PhoneEntry &entry) { changed(entry); },
                                 .onCountryChanged =
                                     [this](const PhoneCountry &country) {
                                         // The signal brings only the country, so the digits are
                                         // taken from the editor. field_ is read when the callback
                                         // runs, which must not be before the constructor has
                                         // assigned it.
                                         changed(PhoneEntry::of(country, field_->editor()->text()));
                                     },
                                 .onSaved = {}});
    // The order matters: while ready_ is false, changed() ignores the signals this text causes, so
    // phone_ keeps the parsed entry and message_ stays unset. Setting ready_ first would count the
    // stored number as an edit.
    field_->editor()->setText(phone_.number);
    ready_ = true;
    // Shows the stored text as it is, so a number that could not be parsed still appears here
    // although the field starts empty.
    current_ = new ProfileText(ProfileText::orDashes(settings_.value), ProfileText::largeValue());
    if (!onBack)
        onBack = &ProfilePages::back;
    frame_ = new ProfileEditorFrame({.title = settings_.title,
                                     .shellSubtitle = QStringLiteral("更换账户绑定手机号"),
                                     .shellGlyph = Icon::phoneInTalk,
                                     .sideTitle = QStringLiteral("当前手机号"),
                                     .sideDescription = QStringLiteral("当前账户绑定信息"),
                                     .sideContent = current_,
                                     .mainDescription = QStringLiteral("请输入新的手机号"),
                                     .editor = field_,
                                     .buttonLabel = keyText(QStringLiteral("OK")),
                                     .onButton = [this] { submit(); },
                                     .onBack = std::move(onBack)},
                                    this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
}

void PagePhoneEditor::changed(PhoneEntry entry)
{
    // Filling in the stored digits is no edit.
    if (!ready_)
        return;
    // The validator's missing result becomes an empty string, which marks an edit that passed,
    // while an unset message_ means no edit yet. The check reads entry.number before the move
    // below empties the entry.
    message_ = ValidatorUtil::instance().mobileInputValidator(entry.number).value_or(QString());
    // The entry is kept even when the check fails; submit() is what holds it back.
    phone_ = std::move(entry);
}

void PagePhoneEditor::submit()
{
    // Only a non-empty message stops the save. An unset one, from a page nobody has edited, passes
    // like an empty one, so the entry parsed at the start is then handed over.
    if (message_ && !message_->isEmpty()) {
        field_->validate();
        return;
    }
    if (settings_.onSave)
        settings_.onSave(phone_);
}

} // namespace tavrin
