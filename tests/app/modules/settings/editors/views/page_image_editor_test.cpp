/*
 * Drives the image editor page from opening the choices to the uploaded image's address, against
 * the local back end. A tap on the upload row, in a sheet on narrow pages or a dialog on wide
 * ones, asks the fixture's picker for a file; a finished upload hands its address to the page's
 * callback and steps back once. The tests read the outcome from the saved addresses, the step-back
 * counter and the requests the back end recorded, and also cover cancelling, a dismissed picker, a
 * file that is no image and images that do not load.
 */
#include "app/modules/settings/editors/views/page_image_editor.h"

#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/settings/editors/views/image_upload_dialog.h"
#include "app/modules/settings/editors/views/image_upload_sheet.h"
#include "app/modules/settings/editors/views/profile_editor_frame.h"
#include "app/modules/settings/editors/views/profile_image_thumb.h"
#include "app/modules/settings/editors/views/profile_image_view.h"
#include "app/modules/settings/editors/views/profile_text.h"
#include "app/modules/settings/editors/views/upload_choices.h"
#include "app/modules/settings/widgets/settings_card_tile.h"
#include "app/modules/settings/widgets/settings_desktop_action_tile.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/media/photo_zoom_view.h"
#include "app/modules/settings/editors/views/profile_page_fixture.h"

namespace tavrin {
namespace {

class PageImageEditorTest : public test::ProfilePageFixture {
protected:
    // An empty url falls back to the avatar the controller holds. That call to settings() also
    // registers the controller over the test's picker if none is registered yet, before the page
    // gets the same container. With a url given it is not made here, so a test that needs the
    // picker must have called settings() itself.
    std::unique_ptr<PageImageEditor> open(int width, const QString &url = {})
    {
        const QString shown = url.isEmpty() ? settings()->avatar()() : url;
        auto page = std::make_unique<PageImageEditor>(
            PageImageEditor::Settings{QStringLiteral("Avatar"), shown, [this](QString url) { saved << url; },
                                      QStringLiteral("Change avatar")},
            DependencyContainer::instance(), [this] { ++flow->backs; });
        page->resize(width, 800);
        page->show();
        return page;
    }

    // The point is in the row's own coordinates; without one QTest would click the centre.
    static void tap(QWidget *row) { QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(12, 12)); }

    // Addresses handed to the page's callback, in order. It belongs to the fixture, so pages
    // opened in one test share it.
    QStringList saved;
};

TEST_F(PageImageEditorTest, TheCompactSheetUploadsThePickedImageAndClosesWithThePage)
{
    // Set before the tap, since the picker reads it when asked for an image.
    picker->picked = imageFile(QStringLiteral("face.jpg"));
    auto page = open(900);
    ASSERT_FALSE(page->frame()->isDesktopForm());
    page->openChoices();
    ASSERT_TRUE(page->sheet()->isVisible());
    EXPECT_FALSE(page->sheet()->choices()->showsSpinner());
    tap(page->sheet()->uploadRow());
    // The click returns before the upload has ended, so the callback has to be waited for.
    ASSERT_TRUE(eventually([&] { return !saved.isEmpty(); }));
    ASSERT_EQ(saved.size(), 1);
    // The address must come from the back end, not be the path of the local file.
    EXPECT_TRUE(saved.first().startsWith(backend.origin().toString() + QStringLiteral("/uploads/")));
    EXPECT_EQ(sentTo(QStringLiteral("public/upload-image")).size(), 1);
    // The sheet and the page: both gone, one step back for the page.
    EXPECT_FALSE(page->sheet()->isVisible());
    EXPECT_EQ(flow->backs, 1);
}

TEST_F(PageImageEditorTest, TheDesktopDialogClosesFirstAndTheUploadThenClosesThePage)
{
    picker->picked = imageFile(QStringLiteral("wall.jpg"));
    auto page = open(1280);
    ASSERT_TRUE(page->frame()->isDesktopForm());
    QTest::mouseClick(page->frame()->button(), Qt::LeftButton);
    // dialog() is null while no dialog is open, so it is asserted before use, and its turning null
    // is what the wait below looks for. The sheet, by contrast, stays as an object and is only
    // hidden.
    ASSERT_TRUE(page->dialog());
    EXPECT_LE(page->dialog()->width(), ImageUploadDialog::maxWidth);
    tap(page->dialog()->uploadRow());
    EXPECT_TRUE(eventually([&] { return !page->dialog(); }));
    ASSERT_TRUE(eventually([&] { return !saved.isEmpty(); }));
    EXPECT_EQ(flow->backs, 1);
    EXPECT_FALSE(page->sheet()->isVisible());
}

TEST_F(PageImageEditorTest, CancelClosesTheChoicesWithoutPickingAnything)
{
    auto compact = open(900);
    compact->openChoices();
    tap(compact->sheet()->cancelRow());
    EXPECT_FALSE(compact->sheet()->isVisible());
    // The compact page is still alive here and shares the counters, so the zeros at the end hold
    // for both forms.
    auto desktop = open(1280);
    desktop->openChoices();
    ASSERT_TRUE(desktop->dialog());
    tap(desktop->dialog()->cancelRow());
    EXPECT_TRUE(eventually([&] { return !desktop->dialog(); }));
    EXPECT_EQ(sentTo(QStringLiteral("public/upload-image")).size(), 0);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(flow->backs, 0);
}

TEST_F(PageImageEditorTest, WhileAnUploadRunsTheButtonIsBusyAndTheSheetShowsASpinner)
{
    // With a promise set the picker waits on it instead of returning a path. This holds the upload
    // at its first step, so the busy state can be checked without racing the back end.
    picker->pending = std::make_shared<QPromise<QString>>();
    picker->pending->start();
    auto page = open(900);
    page->openChoices();
    tap(page->sheet()->uploadRow());
    // Read straight after the tap with no wait: the flag must be up while the file choice is still
    // open.
    ASSERT_TRUE(settings()->uploading()());
    EXPECT_TRUE(page->frame()->button()->isBusy());
    EXPECT_FALSE(page->frame()->button()->isEnabled());
    EXPECT_TRUE(page->sheet()->choices()->showsSpinner());
    // Nothing picked: the sheet shows its rows again and stays open.
    picker->pending->addResult(QString());
    // The picker's coroutine resumes when the future finishes; the added result alone does not
    // release it.
    picker->pending->finish();
    ASSERT_TRUE(eventually([&] { return !settings()->uploading()(); }));
    EXPECT_FALSE(page->frame()->button()->isBusy());
    EXPECT_TRUE(page->frame()->button()->isEnabled());
    EXPECT_FALSE(page->sheet()->choices()->showsSpinner());
    EXPECT_TRUE(page->sheet()->isVisible());
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(flow->backs, 0);
}

TEST_F(PageImageEditorTest, AFailedUploadCallsNothingAndKeepsThePageWithTheOldImage)
{
    // The name ends in .jpg but the content is text, so only reading the file can show that it is
    // no image.
    QFile notImage(dir.filePath(QStringLiteral("note.jpg")));
    ASSERT_TRUE(notImage.open(QIODevice::WriteOnly));
    notImage.write("plain text");
    notImage.close();
    const QString before = settings()->avatar()();
    for (const int width : {900, 1280}) {
        SCOPED_TRACE(width);
        picker->picked = notImage.fileName();
        auto page = open(width);
        page->openChoices();
        // openChoices() opens the dialog at 1280 and the sheet at 900, so the row to tap depends
        // on the form.
        if (page->frame()->isDesktopForm())
            tap(page->dialog()->uploadRow());
        else
            tap(page->sheet()->uploadRow());
        // The busy flag clears after the callback would have come.
        ASSERT_TRUE(eventually([&] { return !settings()->uploading()(); }));
        EXPECT_TRUE(saved.isEmpty());
        EXPECT_EQ(flow->backs, 0);
        EXPECT_EQ(settings()->avatar()(), before);
        EXPECT_TRUE(page->frame()->button()->isEnabled());
    }
    // Counted after both widths: the file is turned down before any upload request is sent.
    EXPECT_EQ(sentTo(QStringLiteral("public/upload-image")).size(), 0);
}

TEST_F(PageImageEditorTest, ImagesThatCannotBeLoadedShowTheNoticeInsteadOfAnEmptyView)
{
    const struct {
        const char *what;
        QString url;
        ProfileImageStatus status;
    } rows[] = {
        {"served", settings()->avatar()(), ProfileImageStatus::shown},
        {"missing on the server", backend.origin().toString() + QStringLiteral("/uploads/none.png"),
         ProfileImageStatus::unavailable},
        {"not an address", QStringLiteral("file:///etc/passwd"), ProfileImageStatus::unavailable},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        auto page = open(1280, row.url);
        ASSERT_TRUE(eventually([&] { return page->desktopView()->status() != ProfileImageStatus::loading; }));
        ASSERT_TRUE(eventually([&] { return page->preview()->status() != ProfileImageStatus::loading; }));
        EXPECT_EQ(page->desktopView()->status(), row.status);
        EXPECT_EQ(page->preview()->status(), row.status);
        EXPECT_EQ(page->desktopView()->zoomView()->hasImage(), row.status == ProfileImageStatus::shown);
        // isVisible() is true only if the parents are visible too, so the notice is read at 1280,
        // where the desktop form is the one on screen.
        EXPECT_EQ(page->desktopView()->notice()->isVisible(), row.status == ProfileImageStatus::unavailable);
    }
}

} // namespace
} // namespace tavrin
