#include "support/test_support.h"

// The only file of the test support that names the checkout's folders
// (tests/CMakeLists.txt defines them for it alone): the rest compiles to
// the same text in every checkout, so the compiler cache serves it to a
// clone in another folder.

namespace tavrin::test {

QString dataPath(const QString &relative)
{
    return QStringLiteral(TAVRIN_TEST_DATA_DIR "/") + relative;
}

QString buildPath(const QString &relative)
{
    return QStringLiteral(TAVRIN_BINARY_DIR "/") + relative;
}

} // namespace tavrin::test
