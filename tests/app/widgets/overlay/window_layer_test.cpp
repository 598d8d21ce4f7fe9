#include "app/widgets/overlay/window_layer.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A modal backdrop as the terminal's dialogs draw it.
class Backdrop : public QDialog {
public:
    explicit Backdrop(QWidget *window) : QDialog(window, Qt::FramelessWindowHint)
    {
        setModal(true);
        new WindowLayer(*this, window, [this] { ++placements; });
    }
    int placements = 0;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor::fromRgba(0x99000000)); }
};

TEST(WindowLayerTest, ADialogBecomesALayerOfItsWindowThatCoversItAndDimsItsContent)
{
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.setAutoFillBackground(true);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.resize(640, 400);
    window.show();

    auto *dialog = new Backdrop(&window);
    dialog->open();
    // Added after the dialog: a layer shown later still lies above it.
    auto *later = new QLabel(QStringLiteral("later"), &window);
    later->show();
    auto *second = new Backdrop(&window);
    second->open();

    EXPECT_FALSE(dialog->isWindow());
    EXPECT_EQ(dialog->parentWidget(), &window);
    EXPECT_EQ(dialog->geometry(), window.rect());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(window.childAt(10, 10), second);
    // The window's own pixels are dimmed twice over, not replaced by black.
    const QImage shot = window.grab().toImage();
    const QColor seen = shot.pixelColor(320, 390);
    EXPECT_GT(seen.red(), 10);
    EXPECT_LT(seen.red(), 80);

    const int before = dialog->placements;
    window.resize(1280, 800);
    EXPECT_EQ(dialog->geometry(), QRect(0, 0, 1280, 800));
    EXPECT_EQ(second->geometry(), QRect(0, 0, 1280, 800));
    EXPECT_GT(dialog->placements, before);
}

} // namespace
} // namespace tavrin
