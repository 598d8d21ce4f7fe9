#pragma once

#include <QWidget>

#include <functional>

namespace tavrin {

class GlyphButton;
class ProfileText;

// The app bar of the compact profile pages: the back button at the start
// and the title centred over the whole bar. Its height follows the
// window: the default up to 600 wide, 80 scaled points above.
class ProfileAppBar : public QWidget {
    Q_OBJECT

public:
    ProfileAppBar(const QString &title, std::function<void()> onBack, QWidget *parent = nullptr);

    // Sets the height for a window of that width.
    void fitWindowWidth(qreal windowWidth);
    GlyphButton *backButton() const { return back_; }
    ProfileText *title() const { return title_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    GlyphButton *back_;
    ProfileText *title_;
};

} // namespace tavrin
