#pragma once

#include <QWidget>

namespace tavrin {

class FinancialText;

// A rounded box of the full available width: the title, the description
// under it and, 16 below, the content.
class SettingsDesktopPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int contentGap = 16;

    // Takes the content as its child.
    SettingsDesktopPanel(const QString &title, const QString &description, QWidget *content,
                         QWidget *parent = nullptr);

    FinancialText *titleText() const { return title_; }
    FinancialText *descriptionText() const { return description_; }
    QWidget *content() const { return content_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    FinancialText *title_;
    FinancialText *description_;
    QWidget *content_;
};

} // namespace tavrin
