#!/usr/bin/env python3
"""Python's csv module and hashlib on the files of
bench/quant_csv_import_bench.cpp, for comparison with the CSV importer.

Each file is a CSV file of 1m bars ("<name>.csv") beside its import
specification ("<name>.json"). Per file the script reads the bytes, takes
their SHA-256 (the source digest), parses the records with the csv module,
builds the dataset's bar objects (times in the normalised form, is_closed
true, is_warmup when the bar closes at or before performance_start), orders
them by open time and takes the SHA-256 of their canonical JSON (the
content digest). It prints one JSON object: the digests per file and the
rows per second of the best of the passes over all files.

Canonical JSON here is json.dumps with sorted keys, no blanks and ASCII
escapes, which equals the quant core's canonical form for the texts and
booleans of bars (no text of a bar holds U+007F).
"""

import csv
import hashlib
import io
import json
import sys
import time
from datetime import datetime, timezone

HEADER = ["instrument_id", "timeframe", "open_time", "close_time", "open", "high", "low", "close",
          "volume", "is_closed"]


def instant(text):
    moment = datetime.fromisoformat(text)
    if moment.tzinfo is None:
        raise ValueError("time without zone: " + text)
    return moment.astimezone(timezone.utc)


def normalised(moment):
    text = moment.strftime("%Y-%m-%dT%H:%M:%S.") + "%03d" % (moment.microsecond // 1000)
    rest = moment.microsecond % 1000
    if rest:
        text += "%03d" % rest
    return text + "Z"


def digests(csv_path, spec_path):
    with open(csv_path, "rb") as f:
        data = f.read()
    with open(spec_path, "rb") as f:
        spec = json.loads(f.read())
    performance_start = instant(spec["performance_start"])
    source = hashlib.sha256(data).hexdigest()
    text = data.decode("utf-8")
    if text.startswith("\ufeff"):
        text = text[1:]
    rows = csv.reader(io.StringIO(text, newline=""), strict=True)
    if next(rows) != HEADER:
        raise ValueError("header differs")
    bars = {}
    count = 0
    for record in rows:
        count += 1
        if len(record) != 10 or record[9] != "true":
            raise ValueError("bad record %d" % (count + 1))
        opened = instant(record[2])
        closed = instant(record[3])
        bars[opened] = {
            "instrument_id": record[0],
            "timeframe": record[1],
            "open_time": normalised(opened),
            "close_time": normalised(closed),
            "open": record[4],
            "high": record[5],
            "low": record[6],
            "close": record[7],
            "volume": record[8],
            "is_closed": True,
            "is_warmup": closed <= performance_start,
        }
    ordered = [bars[key] for key in sorted(bars)]
    canonical = json.dumps(ordered, sort_keys=True, separators=(",", ":"), ensure_ascii=True)
    content = hashlib.sha256(canonical.encode("utf-8")).hexdigest()
    return {"source_sha256": source, "content_sha256": content, "rows": count}


def main():
    names = sys.argv[2:]
    folder = sys.argv[1]
    passes = 2
    best = None
    files = None
    for _ in range(passes):
        began = time.perf_counter()
        files = [digests("%s/%s.csv" % (folder, n), "%s/%s.json" % (folder, n)) for n in names]
        seconds = time.perf_counter() - began
        best = seconds if best is None else min(best, seconds)
    rows = sum(f["rows"] for f in files)
    print(json.dumps({"files": files, "rows": rows, "seconds": best, "rows_per_second": rows / best}))


if __name__ == "__main__":
    main()
