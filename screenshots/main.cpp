// tavrin-screenshots: pictures of the terminal's screens with demo data.
//   tavrin-screenshots [--out DIR] [--only SCREEN[,SCREEN...]] [--size WxH ...] [--language NAME]
// Starts the local back end in this process on a free loopback port, then
// writes <screen>-<scheme>-<width>.png for both colour schemes and each size
// (1280x800 and 1920x1080 unless --size is given) into DIR (by default the
// folder of this program); with --language (a locale such as zh_CN) the
// screens show that language. Run it inside a virtual X server (xvfb-run).

#include "app/localization/translation_locale.h"
#include "backend/server/backend_server.h"
#include "screenshots/screenshot_run.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <cstdio>
#include <exception>

namespace {

bool parseSize(const QString &text, QSize *size)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{2,5})x([0-9]{2,5})")));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    *size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-screenshots"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes PNG pictures of the terminal's screens."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
                                       QStringLiteral("DIR"), QCoreApplication::applicationDirPath());
    const QCommandLineOption onlyOption(
        QStringLiteral("only"), QStringLiteral("Only these screens (names joined by commas), in the program's order."),
        QStringLiteral("SCREEN"));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("A window size, such as 1280x800 (repeatable)."),
                                        QStringLiteral("WxH"));
    const QCommandLineOption languageOption(QStringLiteral("language"),
                                            QStringLiteral("The screens' language, a locale such as zh_CN."),
                                            QStringLiteral("NAME"));
    parser.addOption(outOption);
    parser.addOption(onlyOption);
    parser.addOption(sizeOption);
    parser.addOption(languageOption);
    parser.process(app);
    if (parser.isSet(languageOption))
        tavrin::TranslationLocale::apply(tavrin::AppLocale::fromName(parser.value(languageOption)));

    tavrin::ScreenshotRun::Options options{
        parser.value(outOption), parser.value(onlyOption).split(u',', Qt::SkipEmptyParts), {}};
    for (const QString &text : parser.values(sizeOption)) {
        QSize size;
        if (!parseSize(text, &size)) {
            std::fprintf(stderr, "tavrin-screenshots: --size takes WIDTHxHEIGHT, not \"%s\"\n", qPrintable(text));
            return 2;
        }
        options.sizes << size;
    }

    tavrin::BackendServer backend;
    if (backend.listenOnLoopback(0) == 0) {
        std::fprintf(stderr, "tavrin-screenshots: the local back end cannot listen on 127.0.0.1\n");
        return 1;
    }
    try {
        tavrin::ScreenshotRun run(app, tavrin::ScreenContext{backend.origin(), &backend});
        for (const QString &path : run.run(options))
            std::printf("%s\n", qPrintable(path));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "tavrin-screenshots: %s\n", error.what());
        return 1;
    }
    return 0;
}
