#pragma once

#include <QAbstractButton>

namespace tavrin {

// A small bordered action of the reading pane's header: a desktop text
// label on the raised colour; without an action it stays inert.
class NewsHeaderAction : public QAbstractButton {
    Q_OBJECT

public:
    explicit NewsHeaderAction(QString label, QWidget *parent = nullptr);

    void setLabel(QString label);
    const QString &label() const noexcept { return label_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont labelFont() const;

    QString label_;
};

} // namespace tavrin
