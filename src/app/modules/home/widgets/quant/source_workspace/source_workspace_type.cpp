#include "app/modules/home/widgets/quant/source_workspace/source_workspace_type.h"

#include "app/modules/home/widgets/quant/source_workspace/controllers/quant_source_workspace_files.h"
#include "app/modules/home/widgets/quant/source_workspace/source_editor_style.h"
#include "app/widgets/desktop_kit/font_readiness.h"

#include <QApplication>

#include <initializer_list>

namespace tavrin {

QList<QFont> SourceWorkspaceType::panelFonts()
{
    struct Sizes {
        int weight;
        std::initializer_list<int> sizes;
    };
    // The toolbar, the file tree, the tabs, the console and the
    // inspector's fields in pixels; the inspector's tabs in points, chosen
    // by the length of their labels.
    const Sizes pixels[] = {{400, {10, 11, 15}}, {600, {10, 11, 12, 15}}, {700, {16}}};
    const Sizes points[] = {{400, {8, 9}}, {600, {8, 9}}};
    QList<QFont> all;
    for (const Sizes &each : pixels)
        for (const int size : each.sizes)
            all << applicationFontAt(size, each.weight);
    for (const Sizes &each : points) {
        for (const int size : each.sizes) {
            QFont font = QApplication::font();
            font.setPointSize(size);
            font.setWeight(QFont::Weight(each.weight));
            all << font;
        }
    }
    return all;
}

QList<QFont> SourceWorkspaceType::codeFonts()
{
    return sourceEditorFonts(QuantSourceWorkspaceFiles::startingFontSize);
}

QString SourceWorkspaceType::asciiSample()
{
    QString sample;
    for (char16_t character = u'!'; character <= u'~'; ++character)
        sample += QChar(character);
    return sample;
}

} // namespace tavrin
