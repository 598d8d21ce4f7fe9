/*
 * Renders an AssetsSearchField and a plain QLineEdit with the same style sheet, geometry and text,
 * and compares the two grabbed images pixel by pixel. Both widgets go through one helper, so only
 * their way of showing the icon and the corners can differ. A third grab, of a field given no
 * icon, makes sure the match is not between two images that both lack it.
 */
#include "app/modules/home/views/full_desktop_assets_positions/assets_search_field.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>

namespace tavrin {
namespace {

// The field paints its icon itself where a line edit puts a leading
// action's button, and its corners in the ground it stands on: on that
// ground it must look exactly as a line edit with the icon as its action.
TEST(AssetsSearchFieldTest, LooksAsALineEditWithALeadingActionOnItsGround)
{
    struct Ground : QWidget {
        QColor colour;
        Ground(QColor c) : colour(c) {}
        void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), colour); }
    };
    const struct Case {
        const char *name;
        const char *text;
        const char *ground;
        const char *box;
        bool enabled;
    } cases[] = {
        {"placeholder, dark", "", "#0B1622", "#121E2B", true},
        {"typed, dark", "ethusdt", "#0B1622", "#121E2B", true},
        {"typed, light", "ETH", "#FFFFFF", "#F5F8FC", true},
        {"disabled", "btc", "#FFFFFF", "#F5F8FC", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString sheet = QStringLiteral("QLineEdit { background: %1; border: 1px solid #6A7B8C; border-radius: 4px;"
                                             " color: #D0D8E0; font-size: 12px; padding: 0 4px; }")
                                  .arg(QLatin1String(c.box));
        const QIcon icon = sharpBoxIcon(Icon::assetsSearch, QColor(0x8A9BAC), 14);
        // The local ground becomes the parent of the edit and deletes it on return, so the widgets
        // made with new below need no delete, and each can be passed in only once.
        const auto shown = [&](QLineEdit *edit) {
            Ground ground{QColor(QLatin1String(c.ground))};
            ground.resize(200, 40);
            edit->setParent(&ground);
            // Leaves 10 pixels of ground at each side and 6 above and below (40 - 6 - 28), so the
            // rounded corners are compared too.
            edit->setGeometry(10, 6, 180, 28);
            edit->setStyleSheet(sheet);
            edit->setPlaceholderText(QStringLiteral("搜索代码或名称"));
            edit->setText(QString::fromLatin1(c.text));
            edit->setEnabled(c.enabled);
            // setParent hides a widget, and grab leaves hidden children out.
            edit->show();
            return ground.grab().toImage();
        };
        auto *field = new AssetsSearchField;
        field->setIcon(icon);
        field->setGround(QColor(QLatin1String(c.ground)));
        auto *edit = new QLineEdit;
        edit->addAction(icon, QLineEdit::LeadingPosition);
        const QImage ours = shown(field);
        EXPECT_EQ(ours, shown(edit));
        auto *bare = new AssetsSearchField;
        bare->setGround(QColor(QLatin1String(c.ground)));
        EXPECT_NE(ours, shown(bare)) << "the icon shows";
    }
}

} // namespace
} // namespace tavrin
