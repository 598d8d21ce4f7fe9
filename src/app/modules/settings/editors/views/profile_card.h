#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tavrin {

// The card of the compact profile pages: a rounded box of the raised
// surface, 16 inside its edges, holding a column of views.
class ProfileCard : public QWidget {
    Q_OBJECT

public:
    static constexpr int padding = 16;
    static constexpr int radius = 16;

    explicit ProfileCard(QWidget *parent = nullptr);

    QVBoxLayout *column() const { return column_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *column_;
};

} // namespace tavrin
