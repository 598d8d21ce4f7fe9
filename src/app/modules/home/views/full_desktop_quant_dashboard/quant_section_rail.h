#pragma once

#include "app/utils/reactive/subscription.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavrin {

class FullDesktopPanelContent;
class FullDesktopQuantDashboardState;
struct QuantDashboardSection;

// One section's rail button, 32 high: its icon alone (centred, the label
// as tooltip) while compact, else the icon and the label on one line. The
// active section is tinted with the accent colour.
class QuantSectionButton final : public QAbstractButton {
    Q_OBJECT

public:
    QuantSectionButton(const QuantDashboardSection &section, QWidget *parent = nullptr);

    const QString &label() const noexcept { return label_; }
    bool compact() const noexcept { return compact_; }
    void setCompact(bool compact);
    void setActive(bool active);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyTooltip();

    QString label_;
    int icon_;
    bool compact_ = false;
    bool active_ = false;
};

// The seven sections top to bottom; compact below 174 logical pixels.
class QuantSectionRail final : public QWidget {
    Q_OBJECT

public:
    static constexpr int compactBelow = 174;

    explicit QuantSectionRail(FullDesktopQuantDashboardState &state, QWidget *parent = nullptr);

    QList<QuantSectionButton *> buttons() const { return buttons_; }
    // Follows the state's active section.
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    FullDesktopQuantDashboardState &state_;
    QList<QuantSectionButton *> buttons_;
    Subscription watch_;
};

// The navigation panel: at 174 and wider a panel body titled "量化交易"
// around the rail, narrower the rail alone on the panel colour.
class QuantNavigationPanel final : public QWidget {
    Q_OBJECT

public:
    explicit QuantNavigationPanel(FullDesktopQuantDashboardState &state, QWidget *parent = nullptr);

    QuantSectionRail *rail() const noexcept { return rail_; }
    bool wide() const noexcept { return wide_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place(bool wide);

    QuantSectionRail *rail_;
    FullDesktopPanelContent *framed_;
    QWidget *framedBody_;
    QWidget *bare_;
    bool wide_ = true;
    bool placed_ = false;
};

} // namespace tavrin
