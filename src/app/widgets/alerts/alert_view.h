#pragma once

#include <QWidget>

namespace tavrin {

// A notice view of this folder: it builds its texts again on a change of
// language and its look on a change of theme. A subclass calls both once
// at the end of its constructor.
class AlertView : public QWidget {
    Q_OBJECT

protected:
    using QWidget::QWidget;

    virtual void retranslate() = 0;
    virtual void applyTheme() = 0;

    void changeEvent(QEvent *event) override;
};

} // namespace tavrin
