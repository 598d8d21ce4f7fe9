"""The worker of one Python run: loads "strategy.py" from its working
folder and runs the strategy's callbacks on the driver's request.

It speaks JSON lines with the driver over the standard input and output it
was started with. Before any strategy code runs, it keeps those two for
itself and points the standard output at the standard error, so whatever
the strategy prints is run output and never protocol. The worker ends as
soon as the driver has gone, also in the middle of a callback, and takes
its process group (whatever the strategy started in it) along.
"""

import decimal
import importlib.util
import json
import os
import select
import signal
import sys
import threading
import traceback

PROTOCOL_MAJOR = 1
STRATEGY_API_MAJOR = 1
MAX_LINE_BYTES = 1 << 20


def end_with_driver():
    """The driver has gone, and nobody is left to stop the run: the worker
    ends, with the rest of its process group when it leads one (as the host
    starts it), so that nothing the strategy started lives on."""
    if os.getpgrp() == os.getpid():
        os.killpg(os.getpid(), signal.SIGKILL)
    os._exit(0)


def watch_driver(fd):
    """Ends the worker once the driver's end of the channel closes, even
    while a callback runs or hangs."""
    watcher = select.poll()
    watcher.register(fd, 0)
    while True:
        for _, events in watcher.poll():
            if events & (select.POLLHUP | select.POLLERR | select.POLLNVAL):
                end_with_driver()


class Channel:
    def __init__(self):
        self._in = os.fdopen(os.dup(0), "rb", buffering=65536)
        self._out = os.fdopen(os.dup(1), "wb", buffering=65536)
        threading.Thread(target=watch_driver, args=(self._in.fileno(),), daemon=True).start()
        quiet = os.open(os.devnull, os.O_RDONLY)
        os.dup2(quiet, 0)
        os.close(quiet)
        os.dup2(2, 1)
        sys.stdout = open(1, "w", encoding="utf-8", errors="replace", closefd=False)
        self._requests = 0

    def send(self, message):
        line = json.dumps(message, ensure_ascii=False, separators=(",", ":"), default=str).encode("utf-8")
        self._out.write(line + b"\n")

    def flush(self):
        sys.stdout.flush()
        sys.stderr.flush()
        self._out.flush()

    def receive(self):
        self.flush()
        line = self._in.readline(MAX_LINE_BYTES + 1)
        if not line:
            end_with_driver()
        if len(line) > MAX_LINE_BYTES or not line.endswith(b"\n"):
            raise ProtocolError("protocol line too long")
        return json.loads(line.decode("utf-8"), parse_float=decimal.Decimal)

    def request(self, callback_id, method, payload):
        self._requests += 1
        request_id = self._requests
        self.send({"type": "request", "id": request_id, "callback_id": callback_id, "method": method,
                   "payload": payload})
        answer = self.receive()
        if answer.get("type") != "result" or answer.get("id") != request_id:
            raise ProtocolError("unexpected answer to a request")
        if "error" in answer:
            error = answer["error"] or {}
            raise RequestError(str(error.get("code", "ERROR")), str(error.get("message", "")))
        return answer.get("result")


class ProtocolError(Exception):
    pass


def load_strategy(class_name):
    spec = importlib.util.spec_from_file_location("strategy", os.path.join(os.getcwd(), "strategy.py"))
    module = importlib.util.module_from_spec(spec)
    sys.modules["strategy"] = module
    spec.loader.exec_module(module)
    if class_name:
        found = getattr(module, class_name, None)
        if not isinstance(found, type) or not issubclass(found, Strategy):
            raise LookupError(f"strategy.py defines no Strategy named {class_name}")
        return found
    candidates = [value for value in vars(module).values()
                  if isinstance(value, type) and issubclass(value, Strategy) and value is not Strategy
                  and value.__module__ == "strategy"]
    if len(candidates) != 1:
        raise LookupError("strategy.py must define exactly one Strategy class")
    return candidates[0]


def main():
    channel = Channel()
    hello = channel.receive()
    if hello.get("type") != "hello":
        raise ProtocolError("the first message must be hello")
    if hello.get("protocol_major") != PROTOCOL_MAJOR or hello.get("strategy_api_major") != STRATEGY_API_MAJOR:
        raise ProtocolError("unsupported protocol or strategy API major")
    sys.path.insert(0, str(hello["sdk_root"]))
    global Strategy, RequestError
    import tavrin_trader
    from tavrin_trader.hosted import RequestError, Strategy, StrategyContext

    current = {"callback_id": None}
    context = StrategyContext(lambda method, payload: channel.request(current["callback_id"], method, payload),
                              run_id=hello.get("run_id"), instrument=hello.get("instrument"),
                              timeframe=hello.get("timeframe"))
    strategy = None
    strategy_class = None
    try:
        strategy_class = load_strategy(hello.get("class_name"))
    except BaseException:
        channel.send({"type": "failed", "callback_id": None, "error": traceback.format_exc(limit=8)})
        channel.flush()
        os._exit(1)
    channel.send({"type": "hello", "protocol_major": PROTOCOL_MAJOR, "strategy_api_major": STRATEGY_API_MAJOR,
                  "sdk_version": tavrin_trader.__version__})
    while True:
        message = channel.receive()
        kind = message.get("type")
        if kind == "stop":
            channel.flush()
            os._exit(0)
        if kind != "bars":
            raise ProtocolError(f"unknown message {kind!r}")
        for call in message.get("callbacks", []):
            current["callback_id"] = call.get("callback_id")
            try:
                if strategy is None:
                    context.phase = "start"
                    strategy = strategy_class(context, hello.get("parameters"))
                    strategy.context = context
                    strategy.on_start(context)
                phase = call.get("phase")
                context.phase = phase
                context.bar = call.get("bar")
                if phase == "stop":
                    strategy.on_stop(context)
                else:
                    strategy.on_bar(context, call.get("bar"))
            except ProtocolError:
                raise
            except BaseException:
                channel.send({"type": "failed", "callback_id": current["callback_id"],
                              "error": traceback.format_exc(limit=8)})
                channel.flush()
                os._exit(1)
            channel.send({"type": "done", "callback_id": current["callback_id"]})


if __name__ == "__main__":
    try:
        main()
    except ProtocolError as fault:
        sys.stderr.write(f"worker protocol error: {fault}\n")
        sys.stderr.flush()
        os._exit(2)
