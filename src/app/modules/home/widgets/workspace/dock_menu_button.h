#pragma once

#include "theme/icon.h"

#include <QAbstractButton>

namespace tavrin {

// The face of a workspace toolbar menu button: icon, label and a downward
// chevron in a 30 px high outlined box; `accent` tints it as selected. A
// compact button drops the label (it stays in the tool tip) where a narrow
// bar needs the room.
class DockMenuButton : public QAbstractButton {
    Q_OBJECT

public:
    DockMenuButton(Icon icon, const QString &labelSource, const QString &tooltipSource, bool accent,
                   QWidget *parent = nullptr);

    QString shownLabel() const;
    QSize sizeHint() const override;
    void setCompact(bool compact);
    bool isCompact() const noexcept { return compact_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont labelFont() const;

    Icon icon_;
    QString labelSource_;
    QString tooltipSource_;
    bool accent_;
    bool compact_ = false;
};

} // namespace tavrin
