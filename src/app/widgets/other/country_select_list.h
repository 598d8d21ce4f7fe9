#pragma once

#include "app/widgets/other/select_list_sheet.h"
#include "app/widgets/phone_field/rules/phone_country.h"

#include <functional>

class QStandardItemModel;

namespace tavrin {

// The country choice of the bank-card form: every country of the phone
// table in its order, each row with its flag, ISO code and English name,
// the country whose flag the owner hands in marked with a check. A tap on
// a row reports that country and closes the sheet.
class CountrySelectList : public SelectListSheet {
    Q_OBJECT

public:
    static constexpr int checkedRole = Qt::UserRole + 1;
    static constexpr int rowHeight = 64;

    struct Settings {
        QString selectedFlag;
        std::function<void(const PhoneCountry &)> onSelected;
    };

    explicit CountrySelectList(Settings settings, QWidget *parent = nullptr);

    // The rows marked with the check, in order.
    QList<int> checkedRows() const;

private:
    Settings settings_;
    QStandardItemModel *model_;
};

} // namespace tavrin
