#pragma once

#include "app/utils/reactive/subscription.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QStackedLayout;

namespace tavrin {

// The base of the settings pages with two forms: the compact form below
// 960 pixels of window width, the desktop form from there on. Both are
// built from the page's state and built again, a turn later, when the
// language changes, so every text shows in the new language.
class SettingsFormsPage : public QWidget {
    Q_OBJECT

public:
    ~SettingsFormsPage() override;

    bool isDesktopForm() const;
    QWidget *compactForm() const { return compact_; }
    QWidget *desktopForm() const { return desktop_; }

protected:
    explicit SettingsFormsPage(QWidget *parent = nullptr);

    // Builds both forms; the subclass calls it at the end of its constructor.
    void buildForms();
    virtual QWidget *buildCompact() = 0;
    virtual QWidget *buildDesktop() = 0;
    // Builds both forms again in a later turn (once for several calls), so
    // a handler of a view that goes may still run to its end.
    void rebuildLater();
    // Keeps a subscription for as long as the current forms stand.
    void keep(Subscription subscription);
    // The compact form's app bar: its height follows the window width.
    void setCompactAppBar(QWidget *bar);

    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showFormFor(qreal width);

    QStackedLayout *forms_;
    QWidget *compact_ = nullptr;
    QWidget *desktop_ = nullptr;
    QPointer<QWidget> appBar_;
    std::vector<Subscription> subscriptions_;
    bool rebuildPending_ = false;
};

} // namespace tavrin
