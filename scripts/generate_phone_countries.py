#!/usr/bin/env python3
"""Writes the country table of the phone field from Debian's data.

Names, flags and the name translations come from iso-codes
(/usr/share/iso-codes/json and the iso_3166-1 message catalogues); calling
codes and the lengths of mobile numbers come from the metadata compiled into
libphonenumber-dev's static library. Nothing is downloaded.

Usage: scripts/generate_phone_countries.py [output.cpp]
"""

import gettext
import json
import re
import struct
import sys
import unicodedata
from pathlib import Path

ISO_JSON = Path("/usr/share/iso-codes/json/iso_3166-1.json")
LOCALE_DIR = Path("/usr/share/locale")
PHONE_LIBRARY = Path("/usr/lib/x86_64-linux-gnu/libphonenumber.a")
PHONE_MEMBER = b"metadata.cc.o"
DEFAULT_OUTPUT = Path(__file__).resolve().parent.parent / "src/app/widgets/phone_field/rules/phone_country_table.cpp"

# Language tag of the table -> message catalogue of iso-codes. There is no
# Northern Sami catalogue; "se" carries the Swedish names, as the country
# code that tag is usually mistaken for. "no" is Bokmål, "yue" the
# traditional Chinese of Hong Kong.
TAGS = [
    ("sk", "sk"), ("se", "sv"), ("pl", "pl"), ("no", "nb"), ("ja", "ja"), ("it", "it"),
    ("zh", "zh_CN"), ("nl", "nl"), ("de", "de"), ("fr", "fr"), ("es", "es"), ("en", None),
    ("pt_BR", "pt_BR"), ("sr-Cyrl", "sr"), ("sr-Latn", "sr@latin"), ("zh_TW", "zh_TW"),
    ("tr", "tr"), ("ro", "ro"), ("ar", "ar"), ("fa", "fa"), ("yue", "zh_HK"),
]

# Kosovo has a calling code and a flag but no ISO 3166-1 entry, so iso-codes
# has no names for it.
KOSOVO = {
    "name": "Kosovo", "alpha_2": "XK",
    "names": {
        "sk": "Kosovo", "se": "Kosovo", "pl": "Kosowo", "no": "Kosovo", "ja": "コソボ", "it": "Kosovo",
        "zh": "科索沃", "nl": "Kosovo", "de": "Kosovo", "fr": "Kosovo", "es": "Kosovo", "en": "Kosovo",
        "pt_BR": "Kosovo", "sr-Cyrl": "Косово", "sr-Latn": "Kosovo", "zh_TW": "科索沃", "tr": "Kosova",
        "ro": "Kosovo", "ar": "كوسوفو", "fa": "کوزوو", "yue": "科索沃",
    },
}

# The rows the table must carry as they are, whatever the metadata says.
FORCED = {
    "AF": ("93", 9, 9),
    "AX": ("358", 15, 15),
    "AL": ("355", 9, 9),
}

EXPECTED_ROWS = 243


# --- the compiled metadata -------------------------------------------------

def archive_member(path, name):
    data = path.read_bytes()
    if not data.startswith(b"!<arch>\n"):
        raise SystemExit(f"{path} is no archive")
    at = 8
    long_names = b""
    while at + 60 <= len(data):
        header = data[at:at + 60]
        member = header[:16].rstrip()
        size = int(header[48:58])
        body = data[at + 60:at + 60 + size]
        if member == b"//":
            long_names = body
        elif member.startswith(b"/") and member[1:].isdigit():
            start = int(member[1:])
            member = long_names[start:long_names.index(b"/\n", start)]
        member = member.rstrip(b"/")
        if member == name:
            return body
        at += 60 + size + (size & 1)
    raise SystemExit(f"{name.decode()} not in {path}")


def rodata(elf):
    if elf[:4] != b"\x7fELF" or elf[4] != 2:
        raise SystemExit("the metadata object is no 64-bit ELF file")
    shoff = struct.unpack_from("<Q", elf, 0x28)[0]
    entsize, count, names_index = struct.unpack_from("<HHH", elf, 0x3A)
    sections = [struct.unpack_from("<IIQQQQIIQQ", elf, shoff + i * entsize) for i in range(count)]
    names = sections[names_index]

    def name(offset):
        start = names[4] + offset
        return elf[start:elf.index(b"\0", start)].decode()

    for section in sections:
        if name(section[0]) == ".rodata":
            return elf[section[4]:section[4] + section[5]]
    raise SystemExit("the metadata object has no .rodata")


def varint(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def message(data):
    """Field number -> list of values (ints or bytes) of one protocol buffer message."""
    fields = {}
    at = 0
    while at < len(data):
        key, at = varint(data, at)
        kind = key & 7
        if kind == 0:
            value, at = varint(data, at)
        elif kind == 2:
            length, at = varint(data, at)
            value = data[at:at + length]
            at += length
        elif kind == 5:
            value, at = data[at:at + 4], at + 4
        elif kind == 1:
            value, at = data[at:at + 8], at + 8
        else:
            raise SystemExit(f"unexpected wire type {kind}")
        fields.setdefault(key >> 3, []).append(value)
    return fields


def text(fields, number, default=""):
    return fields[number][0].decode() if number in fields else default


# PhoneMetadata fields
GENERAL, MOBILE, REGION, CALLING_CODE, NATIONAL_PREFIX, FORMATS, MAIN_FOR_CODE = 1, 3, 9, 10, 12, 19, 22
# PhoneNumberDesc fields
PATTERN, EXAMPLE, LENGTHS = 2, 6, 9
# NumberFormat fields
FORMAT_PATTERN, LEADING_DIGITS, PREFIX_RULE, PREFIX_OPTIONAL = 1, 3, 4, 6


def lengths(desc):
    found = []
    for value in desc.get(LENGTHS, []):
        if isinstance(value, int):
            found.append(value)
        else:
            at = 0
            while at < len(value):
                item, at = varint(value, at)
                found.append(item)
    return [n for n in found if n < 1 << 32]


def regions():
    collection = message(rodata(archive_member(PHONE_LIBRARY, PHONE_MEMBER)))
    return {text(fields, REGION): fields for fields in map(message, collection[1])}


def domestic_prefix(region, all_regions):
    """How many trunk-prefix digits people write in front of a mobile number at home,
    and whether they may leave them out."""
    prefix = text(region, NATIONAL_PREFIX)
    mobile = message(region[MOBILE][0]) if MOBILE in region else {}
    example = text(mobile, EXAMPLE)
    if not prefix or not example:
        return 0, False
    formats = region.get(FORMATS, [])
    if not formats:
        code = region[CALLING_CODE][0]
        for other in all_regions.values():
            if other.get(CALLING_CODE, [None])[0] == code and other.get(MAIN_FOR_CODE, [0])[0]:
                formats = other.get(FORMATS, [])
    for raw in formats:
        rule = message(raw)
        leading = rule.get(LEADING_DIGITS, [])
        if leading and not re.match(leading[-1].decode(), example):
            continue
        if not re.fullmatch(text(rule, FORMAT_PATTERN), example):
            continue
        written = text(rule, PREFIX_RULE).replace("$1", "")
        if prefix in written:
            return len(prefix), bool(rule.get(PREFIX_OPTIONAL, [0])[0])
        return 0, False
    return 0, False


def mobile_bounds(region, all_regions):
    general = message(region[GENERAL][0])
    mobile = message(region[MOBILE][0]) if MOBILE in region else {}
    # No lengths of its own (or -1, no mobile numbers): the general ones apply.
    found = lengths(mobile) or lengths(general)
    if not found:
        raise SystemExit(f"no number lengths for {text(region, REGION)}")
    extra, optional = domestic_prefix(region, all_regions)
    low = min(found) + (0 if optional else extra)
    return low, max(found) + extra


# --- names ------------------------------------------------------------------

def catalogues():
    loaded = {}
    for tag, locale in TAGS:
        if locale is None:
            continue
        path = LOCALE_DIR / locale / "LC_MESSAGES" / "iso_3166-1.mo"
        with path.open("rb") as handle:
            loaded[tag] = gettext.GNUTranslations(handle)
    return loaded


def display_name(entry):
    return entry.get("common_name", entry["name"])


def translated_names(entry, books):
    names = {}
    for tag, locale in TAGS:
        if locale is None:
            names[tag] = display_name(entry)
            continue
        book = books[tag]
        for msgid in (entry.get("common_name"), entry["name"]):
            # Looked up in the catalogue itself: a translation spelt like the
            # English name is still one.
            if msgid and msgid in book._catalog:
                names[tag] = book._catalog[msgid]
                break
    return names


def sort_key(name):
    folded = unicodedata.normalize("NFKD", name)
    return "".join(c for c in folded if not unicodedata.combining(c)).casefold()


def flag(iso):
    return "".join(chr(0x1F1E6 + ord(letter) - ord("A")) for letter in iso)


# --- output -----------------------------------------------------------------

def literal(value):
    escaped = value.replace("\\", "\\\\").replace('"', '\\"')
    return f'u"{escaped}"'


def rows():
    all_regions = regions()
    books = catalogues()
    countries = json.loads(ISO_JSON.read_text(encoding="utf-8"))["3166-1"]
    table = []
    for entry in countries + [KOSOVO]:
        iso = entry["alpha_2"]
        region = all_regions.get(iso)
        if region is None:
            continue  # no calling code of its own (Antarctica, Bouvet Island, ...)
        if iso in FORCED:
            dial, low, high = FORCED[iso]
        else:
            dial = str(region[CALLING_CODE][0])
            low, high = mobile_bounds(region, all_regions)
        names = entry.get("names") or translated_names(entry, books)
        table.append((sort_key(display_name(entry)), display_name(entry), names, flag(iso), iso, dial, low, high))
    table.sort(key=lambda row: row[0])
    if len(table) != EXPECTED_ROWS:
        raise SystemExit(f"{len(table)} countries, expected {EXPECTED_ROWS}")
    if len({row[3] for row in table}) != len(table):
        raise SystemExit("two countries share a flag")
    return table


def write(path):
    out = [
        "// Generated by scripts/generate_phone_countries.py from iso-codes and",
        "// libphonenumber's metadata; edit the script, not this file.",
        "",
        '#include "app/widgets/phone_field/rules/phone_country_table.h"',
        "",
        "#include <iterator>",
        "",
        "namespace tavrin {",
        "",
        "namespace {",
        "",
        "struct Translation {",
        "    const char16_t *tag;",
        "    const char16_t *text;",
        "};",
        "",
        "struct Row {",
        "    const char16_t *name;",
        "    const char16_t *flag;",
        "    const char16_t *isoCode;",
        "    const char16_t *dialCode;",
        "    int minDigits;",
        "    int maxDigits;",
        "    const Translation *names;",
        "    int nameCount;",
        "};",
        "",
    ]
    table = rows()
    for index, (_, name, names, *_rest) in enumerate(table):
        entries = ", ".join(f"{{{literal(tag)}, {literal(value)}}}" for tag, value in names.items())
        out.append(f"const Translation names{index}[] = {{{entries}}};")
    out += ["", "const Row rows[] = {"]
    for index, (_, name, names, flag_text, iso, dial, low, high) in enumerate(table):
        out.append(f"    {{{literal(name)}, {literal(flag_text)}, {literal(iso)}, {literal(dial)}, {low}, {high}, "
                   f"names{index}, {len(names)}}},")
    out += [
        "};",
        "",
        "QString text(const char16_t *value) { return QString::fromUtf16(value); }",
        "",
        "QList<PhoneCountry> build()",
        "{",
        "    QList<PhoneCountry> table;",
        "    table.reserve(qsizetype(std::size(rows)));",
        "    for (const Row &row : rows) {",
        "        QMap<QString, QString> names;",
        "        for (int i = 0; i < row.nameCount; ++i)",
        "            names.insert(text(row.names[i].tag), text(row.names[i].text));",
        "        table.append({text(row.name), names, text(row.flag), text(row.isoCode), text(row.dialCode),",
        "                      row.minDigits, row.maxDigits});",
        "    }",
        "    return table;",
        "}",
        "",
        "} // namespace",
        "",
        "const QList<PhoneCountry> &phoneCountryTable()",
        "{",
        "    static const QList<PhoneCountry> table = build();",
        "    return table;",
        "}",
        "",
        "} // namespace tavrin",
        "",
    ]
    path.write_text("\n".join(out), encoding="utf-8")


if __name__ == "__main__":
    write(Path(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_OUTPUT)
