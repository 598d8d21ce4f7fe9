#pragma once

#include "theme/icon.h"

#include <QAbstractButton>

#include <functional>

namespace tavrin {

// A compact 25 x 25 icon button of the docking workspace: one glyph in a
// palette role, a faint tint under the pointer. The tooltip is a source
// text of the desktop catalogue, shown in the current language.
class DockIconButton : public QAbstractButton {
    Q_OBJECT

public:
    using Role = std::function<QColor(const QWidget *context)>;

    DockIconButton(Icon glyph, Role role, const QString &tooltipSource, QWidget *parent = nullptr);

    Icon glyph() const noexcept { return glyph_; }
    QSize sizeHint() const override { return {25, 25}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    Icon glyph_;
    Role role_;
    QString tooltipSource_;
};

} // namespace tavrin
