// Writes the project files of the marketplace's demo listings with the
// terminal's own encoder, as a C++ source of the back end: the six strategy
// templates, the worked composition example and a Python project, so that
// the demo listings carry real digests that decode.
#include "demo_backtests.h"

#include "app/modules/home/workbench/strategy/generation/strategy_template.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

using namespace tavrin;

namespace {

// The draft's project text, and its backtest record when the engine runs
// it; the draft is disposed.
QString encoded(VisualStrategyDocument &draft, const QString &name, JsonObject &backtests)
{
    const QString text = QString::fromUtf8(StrategyProjectFile::encode(draft));
    if (const std::optional<JsonObject> record = demoBacktest(draft, text, name))
        backtests.append(name, *record);
    draft.dispose();
    return text;
}

// The bytes as a C++ array named `name` and a function `function` that
// hands them out: hexadecimal, so no delimiter of a literal can clash.
QByteArray cppBytes(const QByteArray &json, const char *name, const char *function)
{
    QByteArray source = QByteArray("namespace {\nconst unsigned char ") + name + "[] = {\n";
    for (qsizetype i = 0; i < json.size(); ++i)
        source += "0x" + QByteArray::number(static_cast<unsigned char>(json.at(i)), 16) + (i % 24 == 23 ? ",\n" : ",");
    source += QByteArray("0};\n}\nQByteArrayView ") + function + "() { return QByteArrayView(reinterpret_cast<const char *>(" + name
              + "), " + QByteArray::number(json.size()) + "); }\n";
    return source;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: marketplace-demo-projects OUTPUT.cpp\n");
        return 2;
    }
    JsonObject projects;
    JsonObject backtests;
    for (const StrategyTemplate &entry : StrategyTemplate::all()) {
        std::unique_ptr<VisualStrategyDocument> draft = entry.instantiate(entry.name);
        projects.append(entry.id, encoded(*draft, entry.id, backtests));
    }
    VisualStrategyDocument example;
    example.rename(QStringLiteral("EMA 交叉实盘版"));
    example.createComposition(true);
    projects.append(QStringLiteral("composition-example"), encoded(example, QStringLiteral("composition-example"), backtests));
    VisualStrategyDocument python;
    python.rename(QStringLiteral("Python Momentum"));
    python.createPythonProject();
    projects.append(QStringLiteral("python-project"), encoded(python, QStringLiteral("python-project"), backtests));

    QByteArray source = "// Written by marketplace-demo-projects at build time.\n"
                        "#include \"backend/endpoints/marketplace/marketplace_demo_listings.h\"\n"
                        "namespace tavrin {\n";
    source += cppBytes(Json::compact(projects), "projects", "marketplaceDemoProjects");
    source += cppBytes(Json::compact(backtests), "backtests", "marketplaceDemoBacktests");
    source += "}\n";
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(source) != source.size() || !file.commit()) {
        std::fprintf(stderr, "marketplace-demo-projects: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
