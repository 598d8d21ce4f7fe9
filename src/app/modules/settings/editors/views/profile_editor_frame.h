#pragma once

#include "app/widgets/icons/icon_catalogue.h"

#include <QWidget>

#include <functional>

class QBoxLayout;
class QStackedLayout;

namespace tavrin {

class AccountSubmitButton;
class ProfileAppBar;

// The two forms of a profile editor page, chosen by the page's width
// (the desktop form from 960 on). Compact: an app bar with the title
// centred and back at the start; below it the editing view in a card (or
// the page's own compact view) and 20 below the action button across the
// full width, 52 scaled points high. Desktop: the settings desktop frame
// with the side panel, and a main panel with the title, the description,
// the editing view and, 20 below, the action button 220 wide at the start.
// The editing view and the button are one pair of widgets that move to the
// form shown, so what the user typed survives a change of form.
class ProfileEditorFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int buttonGap = 20;
    static constexpr int desktopButtonWidth = 220;

    struct Settings {
        QString title;               // translated
        QString shellSubtitle;       // desktop source texts from here on
        Icon shellGlyph = Icon::editNote;
        QString sideTitle;
        QString sideDescription;
        QWidget *sideContent = nullptr; // taken
        QString mainDescription;
        // One editing view shown in both forms (taken), or a view for each.
        QWidget *editor = nullptr;
        QWidget *compactView = nullptr;
        QWidget *desktopView = nullptr;
        QString buttonLabel;
        int desktopButtonWidth = ProfileEditorFrame::desktopButtonWidth;
        std::function<void()> onButton;
        std::function<void()> onBack;
    };

    explicit ProfileEditorFrame(Settings settings, QWidget *parent = nullptr);

    bool isDesktopForm() const;
    QWidget *compactForm() const { return compact_; }
    QWidget *desktopForm() const { return desktop_; }
    AccountSubmitButton *button() const { return button_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildCompact(QWidget *view);
    QWidget *buildDesktop(QWidget *view);
    // Moves the shared editing view and the button into the form.
    void place(bool desktop);

    Settings settings_;
    AccountSubmitButton *button_;
    QStackedLayout *forms_;
    ProfileAppBar *appBar_ = nullptr;
    QWidget *compact_;
    QWidget *desktop_;
    QBoxLayout *compactEditorSlot_ = nullptr;
    QBoxLayout *desktopEditorSlot_ = nullptr;
    QBoxLayout *compactButtonSlot_ = nullptr;
    QBoxLayout *desktopButtonSlot_ = nullptr;
};

} // namespace tavrin
