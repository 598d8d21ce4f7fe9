#include "app/widgets/desktop_kit/selectable_plain_text.h"

#include <QApplication>
#include <QTextDocument>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// One compact request line: no space to break at.
QString longToken()
{
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("{\"key%1\":\"value%1\"},").arg(i);
    return text;
}

// The text takes the column's width however long its one token is, shows
// every line at that width (also under the application's input rule with
// its border and padding, which would otherwise cut the last lines) and
// gives the text back unchanged.
TEST(SelectablePlainText, ALongTokenWrapsInsideTheColumnAndShowsEveryLine)
{
    for (const char *sheet : {"", "QTextEdit { border: 2px solid red; padding: 11px; }"}) {
        SCOPED_TRACE(sheet);
        const QString before = qApp->styleSheet();
        qApp->setStyleSheet(QString::fromLatin1(sheet));
        QWidget column;
        auto *layout = new QVBoxLayout(&column);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *text = new SelectablePlainText;
        layout->addWidget(text);
        layout->addStretch(1);
        text->setText(longToken());
        column.resize(320, 2000);
        column.show();
        QApplication::processEvents();

        EXPECT_LE(column.minimumSizeHint().width(), 320);
        EXPECT_EQ(text->width(), 320);
        EXPECT_EQ(text->viewport()->geometry(), text->rect()) << "no frame or padding around the text";
        EXPECT_GE(text->viewport()->height(), int(text->document()->size().height())) << "the last line is cut";
        EXPECT_GT(text->document()->lineCount(), 0);
        EXPECT_EQ(text->text(), longToken());

        column.resize(200, 2000);
        QApplication::processEvents();
        EXPECT_GE(text->viewport()->height(), int(text->document()->size().height())) << "narrower: more lines";
        qApp->setStyleSheet(before);
    }
}

} // namespace
} // namespace tavrin
