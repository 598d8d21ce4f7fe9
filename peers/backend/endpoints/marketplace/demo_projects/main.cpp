// Writes the project files of the marketplace's demo listings with the
// terminal's own encoder, as a C++ source of the back end: the six strategy
// templates, the worked composition example and a Python project, so that
// the demo listings carry real digests that decode.
#include "app/modules/home/workbench/strategy/generation/strategy_template.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

using namespace tavrin;

namespace {

QString encoded(VisualStrategyDocument &draft)
{
    const QString text = QString::fromUtf8(StrategyProjectFile::encode(draft));
    draft.dispose();
    return text;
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
    for (const StrategyTemplate &entry : StrategyTemplate::all()) {
        std::unique_ptr<VisualStrategyDocument> draft = entry.instantiate(entry.name);
        projects.append(entry.id, encoded(*draft));
    }
    VisualStrategyDocument example;
    example.rename(QStringLiteral("EMA 交叉实盘版"));
    example.createComposition(true);
    projects.append(QStringLiteral("composition-example"), encoded(example));
    VisualStrategyDocument python;
    python.rename(QStringLiteral("Python Momentum"));
    python.createPythonProject();
    projects.append(QStringLiteral("python-project"), encoded(python));

    // Hexadecimal bytes: no delimiter of a literal can clash with the text.
    const QByteArray json = Json::compact(projects);
    QByteArray source = "// Written by marketplace-demo-projects at build time.\n"
                        "#include \"backend/endpoints/marketplace/marketplace_demo_listings.h\"\n"
                        "namespace tavrin {\nnamespace {\nconst unsigned char projects[] = {\n";
    for (qsizetype i = 0; i < json.size(); ++i) {
        source += "0x" + QByteArray::number(static_cast<unsigned char>(json.at(i)), 16) + (i % 24 == 23 ? ",\n" : ",");
    }
    source += "0};\n}\nQByteArrayView marketplaceDemoProjects() { return QByteArrayView(reinterpret_cast<const char *>(projects), "
              + QByteArray::number(json.size()) + "); }\n}\n";
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(source) != source.size() || !file.commit()) {
        std::fprintf(stderr, "marketplace-demo-projects: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
