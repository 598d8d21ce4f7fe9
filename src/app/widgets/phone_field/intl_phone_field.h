#pragma once

#include "app/widgets/phone_field/rules/phone_entry.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace tavrin {

class CountryButton;
class CountryPickerDialog;
class OutlinedFieldFrame;

// The mobile-number input of the account forms: the national number in a
// text field behind a country button with the selected flag and calling
// code, which opens a searchable country picker. It stores nothing: each
// edit goes to `onChanged`, each pick to `onCountryChanged`, a form save to
// `onSaved`. Its text takes at most the selected country's longest number;
// letters are let in (typed or pasted) and refused by the validation.
class IntlPhoneField : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        // Offered countries; never empty.
        QList<PhoneCountry> countries;
        // The owner's decoration: the field's label.
        QString label;
        QString initialIsoCode;
        // Shown for a numeric number too short or too long for the country.
        QString lengthErrorText;
        // Language of the country names in the picker.
        QString languageCode;
        std::function<void(const PhoneEntry &)> onChanged;
        std::function<void(const PhoneCountry &)> onCountryChanged;
        std::function<void(const PhoneEntry &)> onSaved;
    };

    explicit IntlPhoneField(Settings settings, QWidget *parent = nullptr);
    ~IntlPhoneField() override;

    const PhoneCountry &selectedCountry() const { return selected_; }
    QLineEdit *editor() const { return editor_; }
    CountryButton *countryButton() const { return button_; }
    // The open picker, or null.
    CountryPickerDialog *picker() const;

    // What the enclosing form calls: validation shows its message under the
    // field and says whether the number is valid; save reports the entry.
    bool validate();
    void save();
    // The message under the field; empty while valid or untouched.
    QString errorText() const;
    QString counterText() const;

    // Opens the country picker (what the country button does).
    void changeCountry();

protected:
    void changeEvent(QEvent *event) override;

private:
    QString message() const;
    void refresh();
    void applyTheme();

    Settings settings_;
    PhoneCountry selected_;
    bool interacted_ = false;
    OutlinedFieldFrame *frame_;
    CountryButton *button_;
    QLineEdit *editor_;
    QLabel *error_;
    QLabel *counter_;
    QPointer<CountryPickerDialog> picker_;
};

} // namespace tavrin
