#pragma once

#include "app/modules/settings/centre/views/settings_page_parts.h"

#include <QWidget>

#include <functional>

namespace tavrin {

class FinancialText;
class GlyphButton;

// The compact settings pages' app bar: the back button at the start and
// the title centred over the whole bar. A title view may be given in place
// of the text (a wrapper around it).
class SettingsAppBar : public SettingsThemedWidget {
    Q_OBJECT

public:
    SettingsAppBar(const QString &title, std::function<void()> onBack, QWidget *parent = nullptr);

    FinancialText *titleText() const { return title_; }
    GlyphButton *backButton() const { return back_; }
    // Puts a view around the title (it takes the title as its child first).
    void wrapTitle(const std::function<QWidget *(QWidget *title)> &wrap);

protected:
    void applyTheme() override;
    void resizeEvent(QResizeEvent *event) override;

private:

    GlyphButton *back_;
    FinancialText *title_;
    QWidget *titleView_;
};

} // namespace tavrin
