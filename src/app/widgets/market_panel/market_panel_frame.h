#pragma once

#include <QWidget>

namespace tavrin {

class RefreshWhenShown;

// The frame of a live panel of the market and trade destinations: its
// framed content fills it edge to edge; a change of its state refreshes
// the view at once while the panel is shown, else once it is shown again;
// and the scheme or language changes it follows refresh it (a scheme
// change restyles first).
class MarketPanelFrame : public QWidget {
    Q_OBJECT

public:
    // The changes after which the view is brought up to date again.
    enum Follow : unsigned {
        followsScheme = 1,
        followsLanguage = 2,
    };

protected:
    explicit MarketPanelFrame(unsigned follows, QWidget *parent = nullptr);

    // Brings the view up to date with the panel's state.
    virtual void refresh() = 0;
    // What a followed scheme change needs before the refresh (styles set
    // by hand).
    virtual void restyle() {}

    // The panel's content, filling it.
    void setFramed(QWidget *framed);
    // From here on, the followed changes refresh the view (not while the
    // panel is still being built).
    void startFollowing() noexcept { following_ = true; }
    // The state changed: refresh now, or once shown.
    void requestRefresh();

    void changeEvent(QEvent *event) override;

private:
    unsigned follows_;
    RefreshWhenShown *shownRefresh_ = nullptr;
    bool following_ = false;
};

} // namespace tavrin
