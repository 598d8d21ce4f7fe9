#pragma once

#include "app/utils/reactive/subscription.h"

#include <QIcon>
#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace tavrin {

class FinancialText;
class SettingsIconBox;

// A compact card of settings rows: a header with the icon and the title,
// then the rows with a divider 1 high between each two of them (none
// before the first or after the last), so n rows make 2n - 1 items. Sizes
// are design points scaled to the window.
class SettingsCardSection : public QWidget {
    Q_OBJECT

public:
    // Takes the rows as its children.
    SettingsCardSection(const QString &title, const QIcon &icon, const QList<QWidget *> &children,
                        QWidget *parent = nullptr);

    SettingsIconBox *iconBox() const { return icon_; }
    FinancialText *titleText() const { return title_; }
    // The rows and the dividers between them, top to bottom.
    const QList<QWidget *> &items() const { return items_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Divider;
    void applyTheme();
    void applySizes();

    SettingsIconBox *icon_;
    FinancialText *title_;
    QList<QWidget *> items_;
    QVBoxLayout *column_;
    QLayout *header_;
    Subscription windowSize_;
};

} // namespace tavrin
