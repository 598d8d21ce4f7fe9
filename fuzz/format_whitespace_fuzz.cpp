// Any file of an imported project may be tidied: whatever the text, the
// tidied one keeps every line's content and leading whitespace, loses only
// trailing blanks and tabs, ends with a line break, and, for a text
// without carriage returns, tidies to itself again.

#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s\ntext: %s\n", what, text.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using tavrin::StrategyCodeProject;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString tidied = StrategyCodeProject::formatWhitespace(text);
    if (!tidied.endsWith(u'\n'))
        fail("no final line break", text);
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList before = normalised.split(u'\n');
    QStringList after = tidied.split(u'\n');
    // The final break adds one empty line when the text lacked it; a last
    // line of blanks only becomes that empty line.
    after.removeLast();
    const auto blanks = [](const QString &line) {
        return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
    };
    if (after.size() != before.size() && !(after.size() + 1 == before.size() && blanks(before.last())))
        fail("the lines changed in number", text);
    for (qsizetype i = 0; i < after.size(); ++i) {
        const QString &was = before.at(i);
        const QString &is = after.at(i);
        if (!was.startsWith(is))
            fail("a line changed besides its end", text);
        for (qsizetype c = is.size(); c < was.size(); ++c)
            if (was[c] != u' ' && was[c] != u'\t')
                fail("more than trailing blanks went", text);
    }
    if (!text.contains(u'\r') && StrategyCodeProject::formatWhitespace(tidied) != tidied)
        fail("tidying twice changed the text", text);
    return 0;
}
