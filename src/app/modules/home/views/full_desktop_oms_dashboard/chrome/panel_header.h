#pragma once

#include <QWidget>

namespace tavrin {

class ChromeLabel;

// The title row of a trade panel: 36 px high, a bottom line, the
// translated title in bold on one line.
class PanelHeader : public QWidget {
    Q_OBJECT

public:
    static constexpr int height = 36;

    explicit PanelHeader(QString title, QWidget *parent = nullptr);

    // The title row above a strip (a tab bar), as one header view.
    static QWidget *above(QString title, QWidget *strip);

    ChromeLabel *titleLabel() const noexcept { return title_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ChromeLabel *title_;
};

} // namespace tavrin
