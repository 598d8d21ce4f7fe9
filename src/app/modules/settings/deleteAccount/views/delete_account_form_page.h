#pragma once

#include "app/utils/reactive/subscription.h"
#include "app/widgets/icons/icon_catalogue.h"

#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace tavrin {

class ProfileAppBar;

// The frame every page of the account deletion shares, built again for
// the form the window's width chooses (the desktop form from 960 on):
// compact, an app bar with the page title over a scrolling body with 16
// of margin; desktop, the settings desktop frame with its header, an
// optional side panel and the scrolling main content. What the user
// chose lives in the controller, so a rebuilt form shows it again.
class DeleteAccountFormPage : public QWidget {
    Q_OBJECT

public:
    struct Header {
        QString compactTitle; // translated
        QString desktopTitle; // translated
        QString subtitle;     // a desktop source text
        Icon glyph = Icon::deleteAccount;
    };

    DeleteAccountFormPage(Header header, std::function<void()> onBack, QWidget *parent = nullptr);
    ~DeleteAccountFormPage() override;

    bool isDesktopForm() const { return desktop_; }
    // The form shown now; replaced when the form changes.
    QWidget *form() const { return form_; }

protected:
    // The compact body under the app bar.
    virtual QWidget *buildCompactBody() = 0;
    // The desktop main content and side panel (none: the content alone).
    virtual QWidget *buildDesktopContent() = 0;
    virtual QWidget *buildSidePanel() { return nullptr; }
    // Builds the form for the current width; subclasses call it once
    // their own members are ready.
    void rebuild();
    // Kept while the current form stands.
    void keep(Subscription subscription) { formSubscriptions_.push_back(std::move(subscription)); }
    const std::function<void()> &onBack() const { return onBack_; }

    void resizeEvent(QResizeEvent *event) override;

private:
    Header header_;
    std::function<void()> onBack_;
    QVBoxLayout *root_;
    QWidget *form_ = nullptr;
    ProfileAppBar *appBar_ = nullptr;
    bool desktop_ = false;
    std::vector<Subscription> formSubscriptions_;
};

} // namespace tavrin
