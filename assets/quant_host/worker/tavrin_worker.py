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
import time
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


# How long a wait for the driver keeps reading before it sleeps. An answer
# to a request usually comes within it; a worker that sleeps meanwhile has
# to be woken, which costs more than the whole round trip otherwise does.
SPIN_SECONDS = 100e-6
MIN_QUIET_WAITS = 16
MAX_QUIET_WAITS = 1024

# The fixed messages are written from templates; the values in them go
# through the same encoder as every other message. Both directions use
# json's scanner and encoder once built, not built again for each line.
_encoder = json.JSONEncoder(ensure_ascii=False, separators=(",", ":"), default=str)
_decoder = json.JSONDecoder(parse_float=decimal.Decimal)
_encode_text = json.encoder.encode_basestring
if json.encoder.c_make_encoder is not None:
    _encode_tree = json.encoder.c_make_encoder(None, str, _encode_text, None, ":", ",", False, False, True)
else:
    _encode_tree = None


def _encode(value):
    if type(value) is str:
        return _encode_text(value)
    if _encode_tree is None:
        return _encoder.encode(value)
    return "".join(_encode_tree(value, 0))


def _decode(text):
    value, end = _decoder.raw_decode(text)
    if end != len(text):
        raise ValueError("extra data after a message")
    return value


class Channel:
    """The protocol's two streams (one socket, or two pipes): lines read
    into a buffer of its own, lines written gathered and sent at once when
    the worker next waits for the driver."""

    def __init__(self):
        self._in = os.dup(0)
        self._out = os.dup(1)
        threading.Thread(target=watch_driver, args=(self._in,), daemon=True).start()
        quiet = os.open(os.devnull, os.O_RDONLY)
        os.dup2(quiet, 0)
        os.close(quiet)
        os.dup2(2, 1)
        sys.stdout = open(1, "w", encoding="utf-8", errors="replace", closefd=False)
        self._readable = select.poll()
        self._readable.register(self._in, select.POLLIN)
        self._received = bytearray()
        self._scanned = 0
        self._pending = []
        self._quiet_waits = 0
        self._quiet_span = MIN_QUIET_WAITS
        self._requests = 0

    def send(self, message):
        self.send_line(_encode(message))

    def send_line(self, text):
        self._pending.append(text.encode("utf-8"))

    def flush(self):
        sys.stdout.flush()
        sys.stderr.flush()
        if not self._pending:
            return
        data = b"\n".join(self._pending) + b"\n"
        self._pending.clear()
        view = memoryview(data)
        while view:
            view = view[os.write(self._out, view):]

    def _fill(self):
        """Reads what the driver has sent, looking for a while before it
        sleeps: a wait that outlasts the look (a slow answer, or a driver
        waiting for this very processor) looks no more for the next waits,
        twice as many each time it happens again."""
        if self._quiet_waits > 0:
            self._quiet_waits -= 1
        else:
            until = time.perf_counter() + SPIN_SECONDS
            while not self._readable.poll(0):
                if time.perf_counter() >= until:
                    self._quiet_waits = self._quiet_span
                    self._quiet_span = min(self._quiet_span * 2, MAX_QUIET_WAITS)
                    break
            else:
                self._quiet_span = MIN_QUIET_WAITS
        chunk = os.read(self._in, 65536)
        if not chunk:
            end_with_driver()
        self._received += chunk

    def receive(self):
        self.flush()
        while True:
            end = self._received.find(b"\n", self._scanned)
            if end > MAX_LINE_BYTES or (end < 0 and len(self._received) > MAX_LINE_BYTES):
                raise ProtocolError("protocol line too long")
            if end >= 0:
                break
            self._scanned = len(self._received)
            self._fill()
        line = self._received[:end].decode("utf-8")
        del self._received[:end + 1]
        self._scanned = 0
        return _decode(line)

    def request(self, callback_text, method, payload):
        """callback_text: the callback's id, encoded."""
        self._requests += 1
        request_id = self._requests
        self.send_line('{"type":"request","id":%d,"callback_id":%s,"method":%s,"payload":%s}'
                       % (request_id, callback_text, _encode(method), _encode(payload)))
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

    current = {"callback_id": None, "callback_text": "null"}
    context = StrategyContext(lambda method, payload: channel.request(current["callback_text"], method, payload),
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
            current["callback_text"] = _encode(current["callback_id"])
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
            channel.send_line('{"type":"done","callback_id":%s}' % current["callback_text"])


if __name__ == "__main__":
    try:
        main()
    except ProtocolError as fault:
        sys.stderr.write(f"worker protocol error: {fault}\n")
        sys.stderr.flush()
        os._exit(2)
