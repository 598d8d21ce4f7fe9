#pragma once

#include <QWidget>

namespace tavrin {

// The tinted rectangle of the drop zone under a dragged panel, with the
// zone's label in its middle. It takes no pointer events.
class DockDropPreview : public QWidget {
    Q_OBJECT

public:
    explicit DockDropPreview(QWidget *parent = nullptr);

    // A source text of the desktop catalogue.
    void setLabel(const QString &source);
    QString shownLabel() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString source_;
};

} // namespace tavrin
