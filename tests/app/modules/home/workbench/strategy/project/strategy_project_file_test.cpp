/*
 * Checks the project file format in both directions: encode wraps a draft in an envelope with a
 * manifest and a digest, and decode opens it again after a fixed series of checks. Refusal tests
 * take a real encoded file, change one part and compare the message; where the fault lies inside
 * the draft, the digest is made anew so that decoding gets past it. The digest itself is compared
 * with one from a separate Python program, so an error in the canonical form cannot confirm
 * itself. Further tests cover the size limit and the import of a copy.
 */
#include "app/modules/home/workbench/strategy/draft/draft_test_support.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_source_editing.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tavrin {
namespace {

using test::q;

// A visual draft with a composition whose run bindings must not travel.
std::unique_ptr<VisualStrategyDocument> boundDraft()
{
    auto draft = std::make_unique<VisualStrategyDocument>();
    draft->createComposition(true);
    StrategyComposition &composition = *draft->composition();
    CompositionContextConfiguration::configure(composition, q("dataset"), q("ds-1"));
    CompositionContextConfiguration::configure(composition, q("start"), q("2024-01-01T00:00:00Z"));
    const QString bars = composition.nodes().first().id;
    // Gives the first node a dataset of its own beside the one in the composition's settings, so
    // the export has to clear both places.
    CompositionNodeEditing::updateNode(composition, CompositionNodeId(bars), q("dataset"), q("ds-2"));
    return draft;
}

QString refusal(const QString &text)
{
    try {
        StrategyProjectFile::decodeText(text);
        return q("accepted");
    } catch (const FormatException &error) {
        return error.message();
    }
}

JsonObject fileObject(const QByteArray &text)
{
    return Json::parse(QByteArrayView(text)).asObject();
}

// Writes the same form as encode, which the envelope test checks byte for byte. That lets a test
// alter single characters of the text, such as the fee, by searching for the exact spelling.
QString written(const JsonObject &file)
{
    return QString::fromUtf8(Json::pretty(file));
}


// The file with the draft changed and the digest made again.
QString resigned(JsonObject file, const std::function<void(JsonObject &draft)> &change)
{
    JsonObject draft = file.value(u"draft").asObject();
    change(draft);
    file.insert(q("draft"), draft);
    // The digest covers only draft and manifest. With the old digest in place, a change to the
    // draft would be reported as damage and the later limit checks would never be reached.
    file.insert(q("integrity"), StrategyProjectFile::digest(
                                    {{q("draft"), draft}, {q("manifest"), file.value(u"manifest")}}));
    return written(file);
}

TEST(StrategyProjectFile, EncodeWritesTheEnvelopeAndTravelsWithoutRunBindings)
{
    const std::unique_ptr<VisualStrategyDocument> draft = boundDraft();
    const QByteArray text = StrategyProjectFile::encode(*draft);
    const JsonObject file = fileObject(text);
    EXPECT_EQ(file.keys(), test::qs({"format", "version", "draft", "manifest", "integrity"}));
    EXPECT_EQ(file.value(u"version"), JsonValue(1));
    EXPECT_EQ(written(file).toUtf8(), text); // two-space form
    const JsonObject manifest = file.value(u"manifest").asObject();
    EXPECT_EQ(manifest.keys(), test::qs({"kind", "compiled", "portable", "compositionVersion", "requiredCapabilities"}));
    EXPECT_EQ(manifest.value(u"kind"), JsonValue("editable-project"));

    const std::unique_ptr<VisualStrategyDocument> decoded = StrategyProjectFile::decode(QByteArrayView(text));
    EXPECT_EQ(decoded->name(), draft->name());
    EXPECT_EQ(decoded->codeFiles(), draft->codeFiles());
    EXPECT_EQ(test::compactText(decoded->toJson().value(u"nodes")), test::compactText(draft->toJson().value(u"nodes")));
    const StrategyComposition &composition = *decoded->composition();
    for (const char16_t *key : {u"dataset", u"start", u"end", u"trainingDataset", u"validationDataset"})
        EXPECT_EQ(composition.settings().value(key), QString());
    EXPECT_EQ(composition.nodes().first().settings.value(u"dataset"), QString());
    EXPECT_EQ(draft->composition()->settings().value(u"dataset"), q("ds-1")); // the live draft is untouched

    VisualStrategyDocument plain;
    const JsonObject plainManifest = fileObject(StrategyProjectFile::encode(plain)).value(u"manifest").asObject();
    EXPECT_FALSE(plainManifest.contains(u"compositionVersion"));
    EXPECT_EQ(plainManifest.value(u"requiredCapabilities"), JsonValue(JsonArray{}));

    // A Python project moves the file to version 2. The bound environment is left out of the
    // written draft, yet stays on the live one.
    VisualStrategyDocument python;
    python.createPythonProject();
    python.bindPythonEnvironment({{q("binding_id"), "b"}, {q("sdk_commit"), "c"}, {q("python_version"), "3"}});
    const JsonObject pythonFile = fileObject(StrategyProjectFile::encode(python));
    EXPECT_EQ(pythonFile.value(u"version"), JsonValue(2));
    EXPECT_EQ(test::compactText(pythonFile.value(u"manifest")),
              R"({"kind":"python-project","compiled":false,"portable":true,"requiredCapabilities":["hosted-python-project/1"]})");
    EXPECT_FALSE(pythonFile.value(u"draft").asObject().contains(u"pythonEnvironment"));
    EXPECT_TRUE(python.pythonEnvironment());

    // Source text that was edited but not applied blocks the export.
    CompositionSourceEditing::edit(*draft->composition(), q("{}"));
    EXPECT_THROW(StrategyProjectFile::encode(*draft), FormatException);
}

// The checks run from the outside in: format and version, then the kind of envelope, then the
// digest, then limits and contents. A file with an earlier fault gives the earlier message, so
// moving a check can change these results.
TEST(StrategyProjectFile, DecodeChecksInOrderWithItsTexts)
{
    VisualStrategyDocument draft;
    const JsonObject file = fileObject(StrategyProjectFile::encode(draft));
    VisualStrategyDocument pythonDraft;
    pythonDraft.createPythonProject();
    const JsonObject pythonFile = fileObject(StrategyProjectFile::encode(pythonDraft));
    // Sets one top-level key and leaves the digest alone. The version is not covered by the
    // digest, so those cases fail on the version itself.
    const auto edited = [](JsonObject json, const char *key, JsonValue value) {
        json.insert(q(key), std::move(value));
        return written(json);
    };
    const auto setDraft = [&file](const char *key, JsonValue value) {
        return resigned(file, [&](JsonObject &d) { d.insert(q(key), value); });
    };
    const auto list = [](qsizetype n, const JsonValue &element) {
        JsonArray values;
        for (qsizetype i = 0; i < n; ++i)
            values.append(element);
        return values;
    };
    JsonObject unsigned_ = file;
    unsigned_.remove(u"integrity");
    // The manifest is changed without a new digest, and the expected message is still the one for
    // the envelope, which shows that this check comes before the digest.
    JsonObject editableV2 = pythonFile;
    JsonObject editableManifest = pythonFile.value(u"manifest").asObject();
    editableManifest.insert(q("kind"), "editable-project");
    editableV2.insert(q("manifest"), editableManifest);
    JsonObject visualAsV2 = file;
    visualAsV2.insert(q("version"), 2);
    const char *unsupported = "不支持的策略模型格式或版本";
    const char *envelope = "Python 项目需要明确的 v2 项目封装";
    const char *damaged = "策略模型完整性校验失败，文件可能损坏或已被修改";
    const char *limits = "策略模型内容不完整或超出限制";
    struct Case {
        const char *what;
        QString text;
        const char *failure;
    };
    // Copies of a valid node make the count of 201 the fault that is reported, although all of
    // them share one id.
    const JsonObject node = draft.toJson().value(u"nodes").asArray().at(0).asObject();
    // A digest that is present but null counts as damage; a file without the key loads unchecked,
    // as the part after the loop shows. For the missing code files the key stays in the draft with
    // a null value.
    const Case cases[] = {
        {"list", q("[]"), unsupported},
        {"format", edited(file, "format", "other"), unsupported},
        {"version 3", edited(file, "version", 3), unsupported},
        {"version text", edited(file, "version", "1"), unsupported},
        {"draft list", edited(file, "draft", JsonArray{}), unsupported},
        {"python as v1", edited(pythonFile, "version", 1), envelope},
        {"visual as v2", written(visualAsV2), envelope},
        {"editable v2", written(editableV2), envelope},
        {"one character", written(file).replace(q("\"fee\": 0.1"), q("\"fee\": 0.2")), damaged},
        {"digest of null", edited(file, "integrity", JsonValue()), damaged},
        {"no manifest", [&] { JsonObject f = file; f.remove(u"manifest"); return written(f); }(), damaged},
        {"name blank", setDraft("name", "  "), limits},
        {"name 121", setDraft("name", QString(121, u'n')), limits},
        {"201 nodes", setDraft("nodes", list(201, node)), limits},
        {"1001 edges", setDraft("edges", list(1001, JsonObject{})), limits},
        {"201 parameters", setDraft("parameterRegistry", list(201, JsonObject{})), limits},
        {"code files missing", setDraft("codeFiles", JsonValue()), limits},
        {"code files", setDraft("codeFiles", JsonObject{{q("main.py"), ""}}), "Invalid source files"},
        {"bad node", setDraft("nodes", JsonArray{1}), "策略模型包含无效节点、连接或参数"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(refusal(c.text), q(c.failure)) << c.what;

    // Without its digest a changed file loads; at the limits it loads.
    unsigned_.insert(q("draft"), [&] {
        JsonObject d = file.value(u"draft").asObject();
        d.insert(q("name"), QString(120, u'n'));
        d.insert(q("parameterRegistry"), JsonArray{});
        return d;
    }());
    EXPECT_EQ(StrategyProjectFile::decodeText(written(unsigned_))->name(), QString(120, u'n'));
    // Exactly at the limits of 200 nodes, 1000 edges and 200 parameters the file loads. The nodes
    // get the ids n0 to n199, but the edges all join n0 to n1 and the parameters are copies of
    // one, so decoding neither merges nor refuses such repeats.
    const QString atLimits = resigned(file, [&](JsonObject &d) {
        JsonArray nodes;
        for (int i = 0; i < 200; ++i) {
            JsonObject n = node;
            n.insert(q("id"), QStringLiteral("n%1").arg(i));
            nodes.append(n);
        }
        d.insert(q("nodes"), nodes);
        d.insert(q("edges"), list(1000, JsonObject{{q("from"), "n0"}, {q("to"), "n1"}}));
        d.insert(q("parameterRegistry"), list(200, draft.parameterRegistry().first().toJson()));
    });
    const std::unique_ptr<VisualStrategyDocument> large = StrategyProjectFile::decodeText(atLimits);
    EXPECT_EQ(large->nodes().size(), 200);
    EXPECT_EQ(large->edges().size(), 1000);
    EXPECT_EQ(large->parameterRegistry().size(), 200);
}

TEST(StrategyProjectFile, TheSizeLimitIsEightMebibytesOfUtf8)
{
    VisualStrategyDocument draft;
    const JsonObject file = fileObject(StrategyProjectFile::encode(draft));
    JsonObject unsigned_ = file;
    unsigned_.remove(u"integrity");
    const QString base = written(unsigned_);
    // Pad with blanks after the final bracket (white space the reader skips).
    const qsizetype room = StrategyProjectFile::maxBytes - base.toUtf8().size();
    // A blank is one byte in UTF-8, so room counts both characters and bytes. The base text is
    // measured after encoding because characters outside ASCII take more than one byte.
    const QString exact = base + QString(room, u' ');
    ASSERT_EQ(exact.toUtf8().size(), StrategyProjectFile::maxBytes);
    EXPECT_EQ(refusal(exact), q("accepted"));
    EXPECT_EQ(refusal(exact + u' '), q("策略模型文件超过 8 MB"));
}

TEST(StrategyProjectFile, ImportForEditingMakesAnIndependentCopy)
{
    const std::unique_ptr<VisualStrategyDocument> draft = boundDraft();
    // The copy gets a project id of its own and keeps the old one as its origin, so both are
    // compared with the value read here.
    const QString originalId = draft->composition()->projectId();
    const std::unique_ptr<VisualStrategyDocument> copy =
        StrategyProjectFile::importForEditing(QByteArrayView(StrategyProjectFile::encode(*draft)));
    EXPECT_NE(copy->composition()->projectId(), originalId);
    EXPECT_EQ(copy->composition()->originProjectId(), originalId);
    EXPECT_FALSE(copy->pythonEnvironment());
    EXPECT_EQ(copy->composition()->nodes().size(), draft->composition()->nodes().size());
}

// A canonical writer and SHA-256 of python3's own, to check ours against.
const char *const canonicalPython = R"PY(
import decimal, hashlib, json, sys

def number_int(text):
    value = int(text)
    return value if -2**63 <= value < 2**63 else float(text)

def ecma(value):
    if value == 0:
        return "-0.0" if str(value).startswith("-") else "0.0"
    sign = "-" if value < 0 else ""
    # The shortest round-trip digits and the place of the decimal point.
    _, places, exponent = decimal.Decimal(repr(abs(value))).as_tuple()
    digits = "".join(map(str, places))
    point = len(digits) + exponent
    digits = digits.rstrip("0") or "0"
    k, n = len(digits), point
    if k <= n <= 21:
        text = digits + "0" * (n - k) + ".0"
    elif 0 < n <= 21:
        text = digits[:n] + "." + digits[n:]
    elif -6 < n <= 0:
        text = "0." + "0" * (-n) + digits
    else:
        e = n - 1
        text = digits[0] + ("." + digits[1:] if k > 1 else "") + "e" + ("+" if e >= 0 else "-") + str(abs(e))
    return sign + text

def text(value):
    out = ['"']
    for ch in value:
        code = ord(ch)
        if ch == '"': out.append('\\"')
        elif ch == '\\': out.append('\\\\')
        elif ch == '\b': out.append('\\b')
        elif ch == '\t': out.append('\\t')
        elif ch == '\n': out.append('\\n')
        elif ch == '\f': out.append('\\f')
        elif ch == '\r': out.append('\\r')
        elif code < 0x20: out.append('\\u%04x' % code)
        else: out.append(ch)
    out.append('"')
    return "".join(out)

def canonical(value):
    if isinstance(value, dict):
        keys = sorted(value, key=lambda key: key.encode("utf-16-be"))
        return "{" + ",".join(text(k) + ":" + canonical(value[k]) for k in keys) + "}"
    if isinstance(value, list):
        return "[" + ",".join(canonical(v) for v in value) + "]"
    if value is True: return "true"
    if value is False: return "false"
    if value is None: return "null"
    if isinstance(value, int): return str(value)
    if isinstance(value, float): return ecma(value)
    return text(value)

with open(sys.argv[1], encoding="utf-8") as source:
    document = json.load(source, parse_int=number_int, parse_float=float)
if "integrity" in document:
    document = {"draft": document["draft"], "manifest": document["manifest"]}
print("sha256:" + hashlib.sha256(canonical(document).encode("utf-8")).hexdigest())
)PY";

// Runs the script above on the JSON text and returns what it prints, without the line end. The
// script keeps integers that fit 64 signed bits and turns larger ones into doubles; when the
// document has an integrity key, it hashes draft and manifest only. Each call overwrites both
// files, so one folder serves several calls in turn. The checks use EXPECT because the fatal
// ASSERT forms of GoogleTest need a void function.
QString pythonDigest(const QTemporaryDir &dir, const QByteArray &json)
{
    QFile script(dir.filePath(q("canonical.py")));
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(canonicalPython);
    // Closing writes out the buffered bytes; without it Python could read an empty or partial
    // script.
    script.close();
    QFile input(dir.filePath(q("input.json")));
    EXPECT_TRUE(input.open(QIODevice::WriteOnly));
    input.write(json);
    input.close();
    QProcess python;
    python.start(q("python3"), {script.fileName(), input.fileName()});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

// Keys sort by UTF-16 units: 😀 begins with the surrogate D83D and so precedes ～, which is FF5E,
// although its code point is higher. Among the numbers, 12345678901234567890 exceeds 64 signed
// bits and is written as a double, 1e21 takes an exponent while 9.5e20 is written out, and
// 0.000001 stays plain where 1E-7 becomes 1e-7.
TEST(StrategyProjectFile, TheDigestMatchesAnIndependentCanonicalWriter)
{
    // A machine without python3 fails the test instead of skipping it, so the comparison is never
    // silently left out.
    ASSERT_FALSE(QStandardPaths::findExecutable(q("python3")).isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Keys whose UTF-16 order differs from their code point order, every
    // escape, and every number form.
    const QByteArray fixture = QByteArray(R"({"draft":{"～":1,"😀":2,"b":3,"B":4,"é":5,"a\u0000":6,"a":7,)")
                               + R"("texts":["q\"b\\s/\b\t\n\f\r\u0001\u001f\u007f é😀"],)"
                               + R"("numbers":[0,-0,7,-12,1.0,1.50,100000.0,-0.0,0.1,1e2,1E-7,1.5e-7,0.000001,)"
                               + R"(123456.789e3,1e21,9.5e20,12345678901234567890,-9223372036854775808,)"
                               + R"(9223372036854775807,2.5e-324,1.7976931348623157e308],)"
                               + R"("nested":{"z":[{"y":null,"x":true}],"y":false}},"manifest":{"kind":"k"}})";
    const JsonObject value = Json::parse(QByteArrayView(fixture)).asObject();
    EXPECT_EQ(StrategyProjectFile::digest(value), pythonDigest(dir, fixture));

    // Here the file carries its own digest, and Python recomputes it from the draft and manifest
    // of the finished text.
    const std::unique_ptr<VisualStrategyDocument> draft = boundDraft();
    const QByteArray file = StrategyProjectFile::encode(*draft);
    EXPECT_EQ(fileObject(file).value(u"integrity"), JsonValue(pythonDigest(dir, file)));
}

TEST(StrategyProjectFile, CanonicalTextOrdersKeysAndWritesNumbersInOneForm)
{
    // The number 1.50 becomes 1.5, 1e2 becomes 100.0, the integer -0 becomes 0 but the double -0.0
    // keeps its sign, and 1E21 becomes 1e+21. The keys are sorted at both levels, a before b and c
    // before d.
    const JsonValue value = Json::parse(QByteArrayView(R"({"b":[1.50,1e2,-0,1E21],"a":{"d":"é\n","c":-0.0}})"));
    EXPECT_EQ(StrategyProjectFile::canonicalText(StrategyProjectFile::canonical(value)).toStdString(),
              "{\"a\":{\"c\":-0.0,\"d\":\"é\\n\"},\"b\":[1.5,100.0,0,1e+21]}");
    // 1e400 is beyond the largest double, about 1.8e308, so there is no finite number to write and
    // it is refused.
    EXPECT_THROW(StrategyProjectFile::canonical(Json::parse(QByteArrayView("[1e400]"))), FormatException);
}

} // namespace
} // namespace tavrin
