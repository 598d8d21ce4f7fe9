# A syntax check needs only the parser; the sample run's modules are
# imported when a run is asked for. The parser comes from the built-in
# modules: the "ast" module's own imports cost about a third of the
# interpreter's start.
import _ast, _symtable, gc, json, os, sys, warnings

OUTPUT_LIMIT = 16000


def _capture():
    import io

    class Capture(io.StringIO):
        def write(self, text):
            if len(self.getvalue()) + len(text) > OUTPUT_LIMIT:
                raise RuntimeError("Strategy output exceeded 16000 characters")
            return super().write(text)

    return Capture()


def _syntax_issues(files):
    # A large file's tree is tens of thousands of new objects, none of them
    # garbage: the collector would walk them over and over as they are made.
    gc.disable()
    try:
        return _parse_all(files)
    finally:
        gc.enable()


def _parses(text, path):
    # Reading the file's scopes parses it without building the tree as
    # Python objects, several times faster, and whatever passes also
    # parses. Only a text refused there is parsed alone, so that only the
    # parser's own errors are reported (not, say, a "nonlocal" outside a
    # function). Warnings would only flood the error output.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        try:
            _symtable.symtable(text, path, "exec")
            return
        except Exception:
            pass
        compile(text, path, "exec", _ast.PyCF_ONLY_AST, dont_inherit=True)


def _parse_all(files):
    issues = []
    for path, text in files.items():
        if not path.endswith(".py"):
            continue
        try:
            _parses(text, path)
        except SyntaxError as error:
            issues.append({"path": path, "line": error.lineno or 1, "column": error.offset or 1, "message": error.msg})
        except ValueError as error:
            # A NUL character: the parser refuses the text before it reads a line.
            issues.append({"path": path, "line": 1, "column": 1, "message": str(error)})
    return issues


def _write_files(root, files):
    for path, text in files.items():
        target = os.path.realpath(os.path.join(root, path))
        if not target.startswith(root + os.sep):
            raise ValueError("Invalid source path")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as handle:
            handle.write(text)


def _sample(root, params):
    import importlib.util, math
    spec = importlib.util.spec_from_file_location("strategy", os.path.join(root, "strategy.py"))
    module = importlib.util.module_from_spec(spec)
    sys.modules["strategy"] = module
    spec.loader.exec_module(module)
    strategy = module.Strategy(params)
    signals = []
    for index in range(240):
        close = 100 + index * 0.08 + math.sin(index / 7) * 4
        bar = {"index": index, "open": close - 0.2, "high": close + 0.5, "low": close - 0.5, "close": close, "volume": 1000}
        value = strategy.on_bar(bar)
        if value is not None:
            signals.append({"bar": index, "value": value})
    json.dumps(signals)
    return signals


def _innermost_frame_under(root, error):
    import traceback
    found = None
    for frame in traceback.extract_tb(error.__traceback__):
        name = os.path.realpath(frame.filename) if frame.filename else ""
        if name.startswith(root + os.sep):
            found = (os.path.relpath(name, root).replace(os.sep, "/"), frame.lineno or 1)
    return found


def _run(answer, files, params):
    import contextlib, tempfile
    capture = _capture()
    with tempfile.TemporaryDirectory(prefix="tavrin-strategy-") as directory:
        root = os.path.realpath(directory)
        try:
            _write_files(root, files)
            sys.path.insert(0, root)
            with contextlib.redirect_stdout(capture), contextlib.redirect_stderr(capture):
                signals = _sample(root, params)
            answer.update({"bars": 240, "signals": signals, "output": capture.getvalue()})
        except BaseException as error:
            text = type(error).__name__ + ": " + str(error)[:1000]
            answer["ok"] = False
            answer["output"] = capture.getvalue()
            answer["error"] = text
            frame = _innermost_frame_under(root, error)
            if frame is not None:
                answer["issues"] = [{"path": frame[0], "line": frame[1], "column": 1, "message": text}]


def main():
    request = json.loads(sys.stdin.read())
    files = request.get("files") or {}
    issues = _syntax_issues(files)
    answer = {"ok": not issues, "issues": issues, "python": sys.version.split()[0], "files": len(files)}
    if request.get("run") and not issues:
        _run(answer, files, request.get("params") or {})
    sys.stdout.write(json.dumps(answer, ensure_ascii=False))


main()
