#pragma once

#include "app/widgets/phone_field/rules/phone_country.h"

#include <QDialog>

namespace tavrin {

class CountryPicker;

// The country picker as a modal dialog over the window of the field that
// opened it, inset 40 from its sides and 24 from its top and bottom, with
// an inner margin of 10. A pick closes it (accepted); Escape dismisses it.
class CountryPickerDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int insetX = 40;
    static constexpr int insetY = 24;
    static constexpr int margin = 10;

    CountryPickerDialog(const QList<PhoneCountry> &countries, const QString &languageCode, QWidget *opener);

    CountryPicker *picker() const { return picker_; }
    // Opens without blocking, placed over the opener's window.
    void openOver(QWidget *opener);

signals:
    void picked(const tavrin::PhoneCountry &country);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CountryPicker *picker_;
};

} // namespace tavrin
