#pragma once

#include "app/widgets/phone_field/rules/phone_country.h"

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace tavrin {

class OutlinedFieldFrame;

// The searchable country list: a search field labelled "Search country"
// over the countries sorted by their name in the picker's language. Each
// change of the search text lists the countries that match it; tapping a
// row reports that country.
class CountryPicker : public QWidget {
    Q_OBJECT

public:
    CountryPicker(const QList<PhoneCountry> &countries, const QString &languageCode, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return search_; }
    QListWidget *list() const { return list_; }
    // The countries listed now, in their order.
    const QList<PhoneCountry> &shown() const { return shown_; }

signals:
    void picked(const tavrin::PhoneCountry &country);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showMatches(const QString &query);
    void applyTheme();

    QList<PhoneCountry> countries_;
    QString languageCode_;
    QList<PhoneCountry> shown_;
    OutlinedFieldFrame *searchFrame_;
    QLineEdit *search_;
    QListWidget *list_;
    QAction *searchIcon_ = nullptr;
};

} // namespace tavrin
