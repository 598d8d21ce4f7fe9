#pragma once

#include "app/utils/reactive/observable.h"
#include "app/widgets/other/rules/city_item.h"
#include "app/widgets/other/select_list_sheet.h"

#include <functional>

class QLabel;
class QStandardItemModel;

namespace tavrin {

// The city choice of the bank-card form: one row per city of the owner's
// list as it is when the sheet opens, the city named `selectedCity`
// marked in the primary colour. A tap on a row reports that city and
// closes the sheet; an empty list says so.
class CitySelectList : public SelectListSheet {
    Q_OBJECT

public:
    struct Settings {
        QString selectedCity;
        std::function<void(const CityItem &)> onSelected;
    };

    CitySelectList(const Observable<QList<CityItem>> &cities, Settings settings, QWidget *parent = nullptr);

    int rowCount() const;
    QLabel *emptyHint() const { return empty_; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyTheme();

    QList<CityItem> cities_;
    Settings settings_;
    QStandardItemModel *model_;
    QLabel *empty_;
};

} // namespace tavrin
