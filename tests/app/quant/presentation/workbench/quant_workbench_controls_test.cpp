/*
 * Tests the workbench's select, input, palette and themed scope, partly through their properties
 * and partly by comparing rendered pixels. The fixture fixes the locale to English and offers one
 * host window, in which select() builds, shows and lays out a drop-down ready for use. Clicks and
 * typing go through QTest, and callbacks write into locals of the test. Appearance tests render
 * two widgets or images that differ in one respect and compare them, so no reference pictures are
 * stored.
 */
#include "app/quant/presentation/workbench/quant_workbench_input.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"

#include "app/localization/translation_locale.h"
#include "app/widgets/theme/text_scale.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {
namespace {

// Controls shown in English, so that a translated text tells itself from
// its Chinese source.
class QuantWorkbenchControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(QStringLiteral("en"), QStringLiteral("US")));
        host.resize(400, 300);
        new QVBoxLayout(&host);
    }
    void TearDown() override { TranslationLocale::apply(previous); }

    // The host owns the returned control. Tests that build one per loop pass delete it themselves,
    // so that controls do not pile up in the layout and callbacks do not outlive the locals they
    // refer to.
    QuantWorkbenchSelect *select(QuantWorkbenchSelect::Settings settings)
    {
        auto *control = new QuantWorkbenchSelect(std::move(settings), &host);
        host.layout()->addWidget(control);
        host.show();
        QApplication::processEvents();
        return control;
    }

    // The empty value and "a" carry the same label, so a difference between their shown texts
    // comes from the value alone. "b" has a label of its own, which tells a changed choice from an
    // unchanged one.
    static QList<std::pair<QString, QString>> options()
    {
        return {{QString(), QStringLiteral("回放设置")}, {QStringLiteral("a"), QStringLiteral("回放设置")},
                {QStringLiteral("b"), QStringLiteral("原样")}};
    }

    AppLocale previous = TranslationLocale::fallback();
    QWidget host;
};

TEST(QuantControlHeightTest, GrowsWithTheTextScaleAboveItsFloor)
{
    struct Case {
        double scale;
        double logical;
        int pixels;
    };
    for (const Case &c : {Case{1, 32, 32}, Case{1.16, 32, 32}, Case{1.2, 32.48, 33}, Case{1.5, 37.1, 38}}) {
        SCOPED_TRACE(c.scale);
        EXPECT_NEAR(quantControlLogicalHeight(c.scale), c.logical, 1e-9);
        EXPECT_EQ(quantControlHeight(c.scale), c.pixels);
    }
}

TEST_F(QuantWorkbenchControlsTest, ControlsTakeTheirHeightFromTheSubtreesTextScale)
{
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        QWidget root;
        // The scale is set on the root before the controls are built beneath it, and it applies to
        // this subtree, not to the whole application.
        applyTextScale(root, scale);
        // Both controls live on the stack with the root as parent. They are declared after it and
        // so destroyed first, which takes them off its child list; in the opposite order the root
        // would try to delete stack objects.
        QuantWorkbenchSelect choice({QStringLiteral("回放设置"), QStringLiteral("a"), options(), [](const QString &) {},
                                     QStringLiteral("k")},
                                    &root);
        QuantWorkbenchInput input({QStringLiteral("回放设置"), {}, QStringLiteral("i")}, &root);
        EXPECT_EQ(choice.field()->height(), scale == 1.0 ? 32 : 38);
        EXPECT_EQ(input.edit()->height(), scale == 1.0 ? 32 : 38);
    }
}

TEST(QuantWorkbenchPaletteTest, FollowsTheModeExceptTheFilledButton)
{
    const QuantWorkbenchPalette dark = QuantWorkbenchPalette::forMode(true);
    const QuantWorkbenchPalette light = QuantWorkbenchPalette::forMode(false);
    // QColor::name() gives lower-case digits, hence the upper-casing; a std::string also prints
    // legibly when a check fails.
    const auto hex = [](const QColor &c) { return c.name(QColor::HexRgb).toUpper().toStdString(); };
    EXPECT_EQ(hex(dark.text), "#E6EDF5");
    EXPECT_EQ(hex(light.text), "#1D2938");
    EXPECT_EQ(hex(dark.muted), "#95A4B5");
    EXPECT_EQ(hex(light.muted), "#657589");
    EXPECT_EQ(hex(dark.accent), "#14A9FF");
    EXPECT_EQ(hex(light.accent), "#087FC4");
    EXPECT_EQ(hex(dark.line), "#233142");
    EXPECT_EQ(hex(light.line), "#D5DEE8");
    EXPECT_EQ(hex(dark.fieldFill), "#121E2B");
    EXPECT_EQ(hex(light.fieldFill), "#F5F8FC");
    EXPECT_EQ(hex(dark.selectedRow), "#13243A");
    EXPECT_EQ(hex(light.selectedRow), "#E5F2FC");
    EXPECT_EQ(hex(dark.error), "#FF5963");
    EXPECT_EQ(hex(light.error), "#D63E4D");
    // The filled button is the exception: its ground and text are the same two colours in both
    // modes.
    for (const auto &p : {dark, light}) {
        EXPECT_EQ(hex(p.filled), "#09D08C");
        EXPECT_EQ(hex(p.filledText), "#071A14");
    }
}

TEST_F(QuantWorkbenchControlsTest, ShownTextFollowsTheTranslationRules)
{
    struct Case {
        const char *name;
        // An empty string and no value are different cases. The empty string matches the option
        // whose value is empty and shows that option's label, while nullopt matches nothing and
        // falls to the placeholder.
        std::optional<QString> value;
        bool translate;
        QString shown;
    };
    const QString replay = QStringLiteral("Replay Settings");
    // With translation off, "a" shows its Chinese label as written, yet the same label under the
    // empty value still comes out as Replay Settings. "z" is in no option, so it shows Select like
    // a missing value does.
    for (const Case &c : {Case{"an option label as written", QStringLiteral("a"), false, QStringLiteral("回放设置")},
                          Case{"translated options", QStringLiteral("a"), true, replay},
                          Case{"the empty value's label is translated", QString(), false, replay},
                          Case{"an unknown value shows the placeholder", QStringLiteral("z"), false,
                               QStringLiteral("Select")},
                          Case{"no value shows the placeholder", std::nullopt, false, QStringLiteral("Select")}}) {
        SCOPED_TRACE(c.name);
        QuantWorkbenchSelect *control =
            select({QStringLiteral("回放设置"), c.value, options(), [](const QString &) {}, {}, {}, c.translate});
        EXPECT_EQ(control->field()->text(), c.shown);
        // A value without a matching option does not disable the control, so the user can still
        // pick a valid one.
        EXPECT_TRUE(control->field()->isEnabled());
        delete control;
    }
}

TEST_F(QuantWorkbenchControlsTest, WithoutOptionsOrCallbackTheChoiceIsDisabled)
{
    // The value "a" has no option to match here, so the field shows the placeholder as well as
    // being disabled.
    QuantWorkbenchSelect *empty = select({QStringLiteral("回放设置"), QStringLiteral("a"), {}, [](const QString &) {}});
    EXPECT_FALSE(empty->field()->isEnabled());
    EXPECT_EQ(empty->field()->text(), QStringLiteral("Select"));
    QuantWorkbenchSelect *unwired = select({QStringLiteral("回放设置"), QStringLiteral("a"), options(), {}});
    EXPECT_FALSE(unwired->field()->isEnabled());
    // Without a callback a choice could not be reported, so the click must not even create a menu.
    QTest::mouseClick(unwired->field(), Qt::LeftButton);
    EXPECT_EQ(unwired->menu(), nullptr);
}

TEST_F(QuantWorkbenchControlsTest, AnEmptyLabelLeavesTheControlAloneWithTheChoiceTooltip)
{
    QuantWorkbenchSelect *unlabelled = select({QString(), QStringLiteral("a"), options(), [](const QString &) {}});
    EXPECT_EQ(unlabelled->labelView(), nullptr);
    EXPECT_EQ(unlabelled->field()->toolTip(), QStringLiteral("Selection"));
    // Not only is the accessor null: no QLabel exists below the control, so no empty label can
    // take up room above the field.
    EXPECT_TRUE(unlabelled->findChildren<QLabel *>().isEmpty());
    QuantWorkbenchSelect *labelled =
        select({QStringLiteral("回放设置"), QStringLiteral("a"), options(), [](const QString &) {}});
    ASSERT_NE(labelled->labelView(), nullptr);
    EXPECT_EQ(labelled->labelView()->text(), QStringLiteral("Replay Settings"));
    EXPECT_EQ(labelled->field()->toolTip(), QStringLiteral("Replay Settings"));
    // bottom() is the last row inside the label, so the extra 1 gives the true gap. A label from 0
    // to 19 and a field starting at 25 leave 25 - 19 - 1 = 5 pixels.
    EXPECT_EQ(labelled->field()->y() - labelled->labelView()->geometry().bottom() - 1, 5);
}

TEST_F(QuantWorkbenchControlsTest, TheMenuIsTheFieldsWidthUpTo600AndUnderIt)
{
    // 599, 600 and 900 surround the cap: the menu is 599, 600 and again 600 wide. 72 shows that a
    // narrow field gets an equally narrow menu.
    for (const int width : {72, 400, 599, 600, 900}) {
        SCOPED_TRACE(width);
        // Twenty pixels more than the control, so that the host has room for it and the layout's
        // margins do not squeeze it.
        host.resize(width + 20, 300);
        QString chosen;
        QuantWorkbenchSelect *control =
            select({QStringLiteral("回放设置"), QStringLiteral("b"), options(),
                    [&chosen](const QString &value) { chosen = value; }, QStringLiteral("pick"),
                    QStringLiteral("pick-option-")});
        control->setFixedWidth(width);
        QApplication::processEvents();
        QTest::mouseClick(control->field(), Qt::LeftButton);
        QFrame *menu = control->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QStringLiteral("pick-menu"));
        EXPECT_EQ(menu->width(), std::min(width, 600));
        // The menu is a separate window and its geometry is in screen coordinates, so the field's
        // lower edge is mapped to the screen before the 4 pixel gap is added.
        EXPECT_EQ(menu->geometry().top(),
                  control->field()->mapToGlobal(QPoint(0, control->field()->height())).y() + 4);
        auto *selected = menu->findChild<QAbstractButton *>(QStringLiteral("pick-option-b"));
        auto *other = menu->findChild<QAbstractButton *>(QStringLiteral("pick-option-a"));
        ASSERT_NE(selected, nullptr);
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(selected->isChecked());
        EXPECT_FALSE(other->isChecked());
        EXPECT_EQ(other->height(), 32);
        // Every row lies wholly inside the menu, check mark and all.
        for (QAbstractButton *row : {selected, other})
            EXPECT_TRUE(menu->rect().contains(QRect(row->mapTo(menu, QPoint(0, 0)), row->size())))
                << row->objectName().toStdString();
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_EQ(chosen, QStringLiteral("a"));
        // The control keeps no state: it still shows its given value.
        EXPECT_EQ(control->field()->text(), QStringLiteral("原样"));
        // The callback refers to `chosen`, which ends with this pass, so the control has to go
        // first.
        delete control;
    }
}

TEST_F(QuantWorkbenchControlsTest, TheOpenMenuCastsItsShadowOnTheWindowBelowAndTakesItAwayWhenClosed)
{
    QuantWorkbenchSelect *control = select({QString(), QStringLiteral("b"), options(), [](const QString &) {},
                                            QStringLiteral("shade"), QStringLiteral("shade-")});
    host.resize(600, 300);
    control->setFixedWidth(300);
    QApplication::processEvents();
    // Taken while the menu is closed, as the measure for the pixels compared further down.
    const QImage before = host.grab().toImage();
    control->open();
    QFrame *menu = control->menu();
    ASSERT_NE(menu, nullptr);
    auto *underlay = host.findChild<QWidget *>(QStringLiteral("popupShadowUnderlay"));
    ASSERT_NE(underlay, nullptr);
    EXPECT_TRUE(underlay->isVisible());
    // The underlay lies over the window's own widgets, so it has to let mouse events through to
    // them.
    EXPECT_TRUE(underlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The menu keeps its own size; the shadow lies around it on the window.
    EXPECT_EQ(menu->width(), control->field()->width());
    // The menu's box in the host's coordinates, the system that the underlay's geometry and the
    // grabbed images share.
    const QRect box(host.mapFromGlobal(menu->mapToGlobal(QPoint(0, 0))), menu->size());
    EXPECT_TRUE(underlay->geometry().contains(box));
    EXPECT_GT(underlay->geometry().bottom(), box.bottom() + 4);
    const QImage after = host.grab().toImage();
    // Three pixels below the menu, inside the shadow. The menu is its own window and does not
    // appear in the host's grab, so the darker pixel comes from the underlay.
    const QPoint below(box.center().x(), box.bottom() + 3);
    EXPECT_LT(qGray(after.pixel(below)), qGray(before.pixel(below)));
    // Forty pixels to the right of the menu the window must look as before: the shadow ends near
    // the menu and does not dim the whole window. The bounds check comes first because pixel() is
    // only valid inside the image.
    const QPoint aside(box.right() + 40, box.bottom() + 3);
    ASSERT_TRUE(after.rect().contains(aside));
    EXPECT_EQ(after.pixel(aside), before.pixel(aside));

    menu->close();
    EXPECT_FALSE(underlay->isVisible());
    // Closing hides the underlay at once, but it is deleted later. The guarded pointer turns null
    // on deletion, where a plain one would dangle.
    QPointer<QWidget> gone = underlay;
    // Deferred deletions are not handled by ordinary event processing at this level, so they are
    // sent by name. The second round takes those that are only queued while the first one runs.
    for (int round = 0; round < 2; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(QuantWorkbenchControlsTest, ALongMenuScrollsWithin300AndAnUnknownValueMarksNoRow)
{
    QList<std::pair<QString, QString>> many;
    for (int i = 0; i < 40; ++i)
        many.append({QString::number(i), QStringLiteral("row %1").arg(i)});
    // "none" is not among the values 0 to 39, so no row may carry the check mark.
    QuantWorkbenchSelect *control =
        select({QString(), QStringLiteral("none"), many, [](const QString &) {}, QStringLiteral("long"),
                QStringLiteral("row-")});
    control->open();
    ASSERT_NE(control->menu(), nullptr);
    // At 32 pixels a row, forty rows need 1280 pixels, far above the limit, so the menu stops at
    // 300 and scrolls.
    EXPECT_EQ(control->menu()->height(), 300);
    for (QAbstractButton *row : control->menu()->findChildren<QAbstractButton *>())
        EXPECT_FALSE(row->isChecked()) << row->objectName().toStdString();
    // All forty rows exist, including those scrolled out of view. This also keeps the loop above
    // from passing on an empty menu.
    EXPECT_EQ(control->menu()->findChildren<QAbstractButton *>().size(), 40);
}

// A long choice is cut from a head of its text: whatever the text and the
// field's width, the field shows what eliding the whole text shows.
TEST_F(QuantWorkbenchControlsTest, ALongChoiceShowsItsWholeTextElided)
{
    struct Case {
        const char *name;
        QString text;
        int width;
    };
    // Each text strains the cut in its own way. An emoji takes two UTF-16 units, so a cut may fall
    // inside a pair; many "il" fit into little room, so a short head would not fill the field; and
    // "ffi" may be drawn as one glyph whose width differs from that of its letters.
    const QString notSet = QStringLiteral("Not set ; ").repeated(200);
    const QString chinese = QStringLiteral("未设置；全部满足（且）").repeated(120);
    const QString emoji = QStringLiteral("\U0001F600").repeated(600);
    const QString narrow = QStringLiteral("il").repeated(1500) + QStringLiteral(" end");
    const QString joined = QStringLiteral("ffi fl ").repeated(300);
    const QList<Case> cases{
        {"latin, narrow field", notSet, 120},      {"latin, head of 64 fits", notSet, 600},
        {"latin, wide field", notSet, 1234},       {"latin, wider than the text", notSet.left(40), 900},
        {"chinese, wide field", chinese, 1370},    {"chinese, narrow field", chinese, 200},
        {"pairs at every cut", emoji, 700},        {"pairs, narrow field", emoji, 90},
        {"narrow glyphs grow the head", narrow, 1500}, {"ligatures", joined, 1100},
    };
    const QFont font = quantWorkbenchFont();
    const QFontMetrics metrics(font);
    // The text's room: the field less its padding on both sides, the arrow
    // and the gap before it; the arrow's box ends a pixel into the padding.
    constexpr int padding = 9;
    // 18 for both paddings, 16 for the arrow and 8 for the gap, less the 1 pixel overlap, makes
    // 41. A field 120 wide thus leaves 79 pixels for text.
    constexpr int fieldChrome = 2 * padding + 16 + 8 - 1;
    // Paints a field into an image off screen, then lets `over` draw on top with the same painter.
    // Expected and actual pictures both come from here, so they differ only in how the text got
    // there.
    const auto field = [&](const QString &text, int width, const std::function<void(QPainter &)> &over) {
        QImage image(width, 30, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels; without the fill, two equal drawings could compare as
        // different.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QuantSelectButton::paint(painter, image.rect(), text, font, false, true, &host);
        over(painter);
        // The painter has to finish before the image it draws on is returned.
        painter.end();
        return image;
    };
    for (const Case &c : cases) {
        // The whole text elided, drawn over an empty field.
        const QString whole = metrics.elidedText(c.text, Qt::ElideRight, c.width - fieldChrome);
        // Starts from a field with no text and draws the fully elided string by hand, in the
        // palette's text colour and in the same font and rectangle. The comparison below is then
        // exact, pixel by pixel.
        const QImage expected = field(QString(), c.width, [&](QPainter &painter) {
            painter.setPen(QuantWorkbenchPalette::of(&host).text);
            painter.setFont(font);
            painter.drawText(QRect(padding, 0, c.width - fieldChrome, 30), Qt::AlignLeft | Qt::AlignVCenter, whole);
        });
        EXPECT_EQ(field(c.text, c.width, [](QPainter &) {}), expected) << c.name;
    }
}

TEST_F(QuantWorkbenchControlsTest, TheInputReportsEditsAndHoldsItsSuffixInA32By30Box)
{
    QStringList edits;
    // Made without a parent: the input takes it over and places it inside the line edit, as the
    // parent check below shows.
    auto *suffix = new QToolButton;
    auto *input = new QuantWorkbenchInput({QStringLiteral("回放设置"), QStringLiteral("回放设置"), QStringLiteral("when"),
                                           true, [&edits](const QString &text) { edits << text; }, suffix},
                                          &host);
    host.layout()->addWidget(input);
    host.show();
    QApplication::processEvents();
    EXPECT_EQ(input->edit()->objectName(), QStringLiteral("when"));
    EXPECT_EQ(input->edit()->placeholderText(), QStringLiteral("Replay Settings"));
    EXPECT_EQ(suffix->size(), QSize(32, 30));
    EXPECT_EQ(suffix->parentWidget(), input->edit());
    // The edit's last column is width - 1, so ending at width - 2 leaves one column free at the
    // right. In an edit 100 wide the suffix ends at 98 and column 99 stays clear.
    EXPECT_EQ(suffix->geometry().right(), input->edit()->width() - 2);
    QTest::keyClicks(input->edit(), QStringLiteral("12"));
    // Each keystroke is reported, and with the whole text so far rather than the added character.
    EXPECT_EQ(edits, (QStringList{QStringLiteral("1"), QStringLiteral("12")}));
    auto *disabled = new QuantWorkbenchInput({QString(), {}, QStringLiteral("off"), false}, &host);
    EXPECT_FALSE(disabled->edit()->isEnabled());
    EXPECT_EQ(disabled->labelView(), nullptr);
}

TEST_F(QuantWorkbenchControlsTest, TheScopesSheetFollowsTheModeAtTheNextBuild)
{
    // The palette is looked up through the host's theme each time it is asked for, so replacing
    // the theme changes the next answer with no event processing between.
    ThemeScope::setTheme(&host, buildAppTheme(Brightness::dark));
    EXPECT_EQ(QuantWorkbenchPalette::of(&host).fieldFill.name(), QStringLiteral("#121e2b"));
    ThemeScope::setTheme(&host, buildAppTheme(Brightness::light));
    EXPECT_EQ(QuantWorkbenchPalette::of(&host).fieldFill.name(), QStringLiteral("#f5f8fc"));
    EXPECT_NE(quantWorkbenchStyleSheet(true), quantWorkbenchStyleSheet(false));
}

TEST_F(QuantWorkbenchControlsTest, AChosenTextTabStandsOutFromTheOtherInBothModes)
{
    for (const Brightness brightness : {Brightness::dark, Brightness::light}) {
        ThemeScope::setTheme(&host, buildAppTheme(brightness));
        QPushButton *tabs[2] = {};
        // The scope calls the builder for its content. The builder writes the button pointers into
        // `tabs` on every run, so the array holds the latest pair.
        auto *scope = new QuantWorkbenchScope(
            [&tabs](QWidget *parent) {
                auto *row = new QWidget(parent);
                auto *line = new QHBoxLayout(row);
                for (QPushButton *&tab : tabs) {
                    tab = new QPushButton(QStringLiteral("Visual preview"), row);
                    // Rules in a Qt style sheet can select on a property, but a later change does
                    // not restyle a widget already polished, so the role is set while the button
                    // is being built.
                    tab->setProperty("quantRole", QStringLiteral("text"));
                    tab->setCheckable(true);
                    tab->setFixedSize(140, 30);
                    line->addWidget(tab);
                }
                return row;
            },
            &host);
        host.layout()->addWidget(scope);
        host.show();
        tabs[1]->setChecked(true);
        QApplication::processEvents();
        // Both tabs have the same caption, role and size, so the checked state has to account for
        // the difference in the pictures.
        EXPECT_NE(tabs[0]->grab().toImage(), tabs[1]->grab().toImage()) << int(brightness);
        // The scope's builder refers to `tabs`, which ends with this pass, so the scope is deleted
        // before it.
        delete scope;
    }
}

// A disabled filled button greys out in both modes: its ground is no
// longer the filled green, and the enabled one keeps the green.
TEST_F(QuantWorkbenchControlsTest, ADisabledFilledButtonGreysOutInBothModes)
{
    // Taken from the dark palette but valid for both passes, since the filled colour does not
    // depend on the mode.
    const QColor green = QuantWorkbenchPalette::forMode(true).filled;
    for (const Brightness brightness : {Brightness::dark, Brightness::light}) {
        ThemeScope::setTheme(&host, buildAppTheme(brightness));
        QPushButton *buttons[2] = {};
        auto *scope = new QuantWorkbenchScope(
            [&buttons](QWidget *parent) {
                auto *row = new QWidget(parent);
                auto *line = new QHBoxLayout(row);
                for (QPushButton *&button : buttons) {
                    button = new QPushButton(QStringLiteral("Preflight"), row);
                    button->setProperty("quantRole", QStringLiteral("filled"));
                    button->setFixedSize(140, 30);
                    line->addWidget(button);
                }
                return row;
            },
            &host);
        host.layout()->addWidget(scope);
        host.show();
        buttons[1]->setEnabled(false);
        QApplication::processEvents();
        // Samples near the left edge and halfway down the 30 pixel height, where the button's
        // ground shows and the centred caption does not reach.
        const auto ground = [](QPushButton *button) { return button->grab().toImage().pixelColor(6, 15); };
        EXPECT_EQ(ground(buttons[0]), green) << int(brightness);
        EXPECT_NE(ground(buttons[1]), green) << int(brightness);
        delete scope;
    }
}

// A scope inside another in the same look takes the look from it rather
// than carrying a copy of the sheet, whose rules every widget below would
// otherwise match once per copy; it looks as a scope alone does, in both
// modes and after a switch between them.
TEST_F(QuantWorkbenchControlsTest, AScopeInsideTheSameLookTakesItFromTheOuterScopeInBothModes)
{
    ThemeScope::setTheme(&host, buildAppTheme(Brightness::dark));
    // Builds a scope around a single button. The inner lambda captures the caller's pointer
    // through the reference, so a later run of the builder still updates the caller's variable
    // after this helper has returned.
    const auto scopeWithButton = [](QWidget *parent, QPushButton *&button) {
        return new QuantWorkbenchScope(
            [&button](QWidget *scope) {
                button = new QPushButton(QStringLiteral("Save"), scope);
                button->setProperty("quantRole", QStringLiteral("outlined"));
                button->setFixedSize(120, 30);
                return button;
            },
            parent);
    };
    QPushButton *nestedButton = nullptr;
    QPushButton *aloneButton = nullptr;
    QuantWorkbenchScope *inner = nullptr;
    auto *outer = new QuantWorkbenchScope(
        [&](QWidget *scope) {
            inner = scopeWithButton(scope, nestedButton);
            return inner;
        },
        &host);
    host.layout()->addWidget(outer);
    host.layout()->addWidget(scopeWithButton(&host, aloneButton));
    host.show();
    QApplication::processEvents();
    // The outer scope carries the sheet and the inner one has none, so the widgets below match
    // each rule once.
    EXPECT_FALSE(outer->styleSheet().isEmpty());
    EXPECT_TRUE(inner->styleSheet().isEmpty());
    // The button in a scope of its own serves as the reference for the nested one, which has to
    // match it to the pixel.
    const QImage dark = aloneButton->grab().toImage();
    EXPECT_EQ(nestedButton->grab().toImage(), dark);

    ThemeScope::setTheme(&host, buildAppTheme(Brightness::light));
    QApplication::processEvents();
    // The pointer is read again after the switch rather than kept from before, as the new theme
    // may have made the builder run anew.
    const QImage light = aloneButton->grab().toImage();
    // Proves that the switch reached the standalone scope; otherwise two buttons both left in the
    // dark look would pass the next check.
    EXPECT_NE(light, dark);
    EXPECT_EQ(nestedButton->grab().toImage(), light);
}

} // namespace
} // namespace tavrin
