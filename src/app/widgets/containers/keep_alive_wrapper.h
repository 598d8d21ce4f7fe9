#pragma once

#include <QWidget>

namespace tavrin {

// Holds a page or tab of a lazily built view and shows it unchanged. While
// `keepAlive` is true the owner of the pages keeps this one (and so its
// child's state) when it is scrolled or switched out, instead of building
// it again.
class KeepAliveWrapper : public QWidget {
    Q_OBJECT

public:
    explicit KeepAliveWrapper(QWidget *child, bool keepAlive = true, QWidget *parent = nullptr);

    bool wantKeepAlive() const { return keepAlive_; }
    QWidget *child() const { return child_; }

private:
    QWidget *child_;
    bool keepAlive_;
};

} // namespace tavrin
