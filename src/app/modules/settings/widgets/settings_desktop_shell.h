#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace tavrin {

class FinancialText;
class SettingsIconBox;

// The desktop frame of a settings page on the surface colour, centred and
// at most 1440 wide: a header with the back button (48 x 48), the icon box
// (48 x 48, the icon in the primary colour on a faint primary fill) and
// the title (weight 900, size 30) over the subtitle; 18 below it the body,
// which is the content alone, or the side panel (exactly 320 wide), 18 of
// space and the content filling the rest, aligned at the top. A part whose
// vertical policy expands (a scroll area) takes the body's full height.
// The frame knows no routes: the back button calls the owner's `onBack`,
// which closes the current page.
class SettingsDesktopShell : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxContentWidth = 1440;
    static constexpr int sidePanelWidth = 320;
    static constexpr int bodyGap = 18;
    static constexpr int headerButtonSide = 48;

    struct Settings {
        QString title;
        QString subtitle;
        QIcon icon;
        // Taken as children.
        QWidget *content = nullptr;
        QWidget *sidePanel = nullptr;
        std::function<void()> onBack;
    };

    explicit SettingsDesktopShell(Settings settings, QWidget *parent = nullptr);

    QAbstractButton *backButton() const { return back_; }
    SettingsIconBox *iconBox() const { return icon_; }
    FinancialText *titleText() const { return title_; }
    FinancialText *subtitleText() const { return subtitle_; }
    QWidget *content() const { return content_; }
    QWidget *sidePanel() const { return sidePanel_; }
    // The centred column holding the header and the body.
    QWidget *frame() const { return frame_; }
    QWidget *body() const { return body_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class BackButton;
    void applyTheme();
    void placeFrame();

    QWidget *frame_;
    QAbstractButton *back_;
    SettingsIconBox *icon_;
    FinancialText *title_;
    FinancialText *subtitle_;
    QWidget *body_;
    QWidget *content_;
    QWidget *sidePanel_;
};

} // namespace tavrin
