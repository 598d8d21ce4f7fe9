#pragma once

#include <QWidget>

namespace tavrin {

// The frame of a trade panel: a column on the panel background with the
// given header, else a `PanelHeader` when a title is given, else none,
// over the child that fills the rest.
class TerminalPanel : public QWidget {
    Q_OBJECT

public:
    explicit TerminalPanel(QWidget *child, QString title = {}, QWidget *header = nullptr, QWidget *parent = nullptr);

    QWidget *child() const noexcept { return child_; }
    // The header shown, if any.
    QWidget *header() const noexcept { return header_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *child_;
    QWidget *header_ = nullptr;
};

} // namespace tavrin
