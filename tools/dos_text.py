#!/usr/bin/env python3
"""Turns the project's Markdown documents into the DOS package's plain text: lines of at most
78 columns (a DOS screen has 80, and a line that fills them wraps an empty one after it), CR LF
line ends, in ASCII or in Shift_JIS (code page 932, as DOS/V and the Japanese DOS show it, where a
double-byte character takes two columns and a half-width one one: a line's columns are its
bytes).

    dos_text.py --encoding ascii|shift_jis --out FILE SOURCE[#HEADING]...

Each SOURCE is a Markdown file already cut for the package (cmake/package_text.cmake); with
#HEADING only its section of that heading (up to the next heading of the same level or above).
The sections follow each other in the order given. Headings are underlined, paragraphs and list
items filled to the width, code blocks indented by four, tables set in columns where they fit and
row by row where not; links keep their text, inline marks are dropped. Lines between
"<!-- shift_jis only -->" and "<!-- end of shift_jis only -->" are left out of the ASCII text.
A character the encoding lacks is written as its nearest ASCII where it has one (dashes, quotes,
arrows); any other fails the conversion, naming the line.
"""
import argparse
import re
import sys
import unicodedata

WIDTH = 78

# Characters some documents use, written in ASCII where an encoding lacks them.
NEAREST_ASCII = {
    "\u2014": "--", "\u2013": "-", "\u2018": "'", "\u2019": "'", "\u201c": '"', "\u201d": '"',
    "\u2192": "->", "\u2190": "<-", "\u2264": "<=", "\u2265": ">=", "\u00d7": "x", "\u2026": "...",
    "\u00b0": " deg", "\u0394": "Delta ", "\u00a0": " ", "\u2212": "-", "\u00b5": "u",
    "\u2032": "'", "\u2033": '"', "\u00e9": "e", "\u00f6": "o", "\u00fc": "u",
}


class Failure(Exception):
    pass


def encode_char(ch, encoding, where):
    if encoding == "ascii":
        if ord(ch) < 128:
            return ch.encode("ascii")
    else:
        try:
            return ch.encode("cp932")
        except UnicodeEncodeError:
            pass
    if ch in NEAREST_ASCII:
        return NEAREST_ASCII[ch].encode("ascii")
    raise Failure(f"{where}: {ch!r} ({unicodedata.name(ch, 'unnamed')}) has no {encoding} form")


def encode(text, encoding, where):
    return b"".join(encode_char(ch, encoding, where) for ch in text)


def section(text, heading, source):
    lines = text.split("\n")
    for i, line in enumerate(lines):
        m = re.match(r"(#+) (.*)$", line)
        if m and m.group(2).strip() == heading:
            level = len(m.group(1))
            end = len(lines)
            in_code = False
            for j in range(i + 1, len(lines)):
                if lines[j].startswith("```"):
                    in_code = not in_code
                m2 = re.match(r"(#+) ", lines[j])
                if not in_code and m2 and len(m2.group(1)) <= level:
                    end = j
                    break
            return "\n".join(lines[i:end])
    raise Failure(f"{source}: no heading {heading!r}")


def join_lines(lines):
    """A paragraph's source lines as one text: a space between them, except where a line ends and
    the next begins with a double-byte character (Japanese runs on without spaces)."""
    text = ""
    for line in lines:
        line = line.strip()
        if text and line and (ord(text[-1]) < 128 or ord(line[0]) < 128):
            text += " "
        text += line
    return text


def inline(text):
    """Markdown's inline marks dropped: links keep their text, code and emphasis their words."""
    text = re.sub(r"!\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = re.sub(r"\[([^\]]+)\]\((https?://[^)]+)\)", r"\1 (\2)", text)
    text = re.sub(r"\[([^\]]+)\]\([^)]*\)", r"\1", text)
    text = re.sub(r"`([^`]+)`", r"\1", text)
    text = re.sub(r"\*\*([^*]+)\*\*", r"\1", text)
    text = re.sub(r"(?<![\w*])\*([^*\s][^*]*)\*(?![\w*])", r"\1", text)
    text = re.sub(r"<br\s*/?>", " ", text)
    text = re.sub(r"<!--.*?-->", "", text)
    text = text.replace("\\|", "|").replace("\\*", "*").replace("\\_", "_").replace("\\`", "`")
    return text


# Characters a line does not start with (Japanese punctuation that closes).
NO_LINE_START = set("、。，．）」』】〕！？ー…：；")


def tokens(text, encoding, where):
    """Words (ASCII runs without spaces), spaces, and each double-byte character on its own, as
    encoded bytes: a line may break at a space or beside a double-byte character."""
    out = []
    for piece in re.findall(r"[ ]+|[\x21-\x7e]+|.", text):
        if piece.startswith(" "):
            out.append(("space", b" "))
        elif ord(piece[0]) < 128:
            out.append(("word", encode(piece, encoding, where)))
        else:
            b = encode(piece, encoding, where)
            kind = "close" if piece in NO_LINE_START else ("wide" if len(b) > 1 or
                                                            encoding == "shift_jis" else "word")
            if kind == "word" and out and out[-1][0] == "word":
                out[-1] = ("word", out[-1][1] + b)
            else:
                out.append((kind, b))
    return out


def fill(text, first, rest, encoding, where, width=WIDTH):
    """The text filled into lines of `width` columns, the first starting with `first`, the others
    with `rest` (bytes)."""
    lines = []
    line = first
    empty = True
    toks = tokens(re.sub(r"\s+", " ", text).strip(), encoding, where)
    i = 0
    while i < len(toks):
        kind, b = toks[i]
        if kind == "space":
            if not empty:
                # A space is kept only where the next piece fits after it.
                nxt = toks[i + 1][1] if i + 1 < len(toks) else b""
                if len(line) + 1 + len(nxt) <= width:
                    line += b" "
                else:
                    lines.append(line.rstrip())
                    line, empty = rest, True
            i += 1
            continue
        # A piece with the closing punctuation after it stays together.
        piece = b
        j = i + 1
        while j < len(toks) and toks[j][0] == "close":
            piece += toks[j][1]
            j += 1
        if not empty and len(line) + len(piece) > width:
            lines.append(line.rstrip())
            line, empty = rest, True
        line += piece
        empty = False
        i = j
    if not empty or not lines:
        lines.append(line.rstrip())
    return lines


def table(rows, encoding, where):
    cells = [[encode(inline(c.strip()), encoding, where) for c in r] for r in rows]
    n = max(len(r) for r in cells)
    cells = [r + [b""] * (n - len(r)) for r in cells]
    widths = [max(len(r[k]) for r in cells) for k in range(n)]
    if sum(widths) + 2 * (n - 1) <= WIDTH:
        out = []
        for i, r in enumerate(cells):
            out.append(b"  ".join(c.ljust(widths[k]) for k, c in enumerate(r)).rstrip())
            if i == 0:
                out.append(b"  ".join(b"-" * widths[k] for k in range(n)))
        return out
    # Row by row: the first cell, then each other under its column's heading.
    head = cells[0]
    out = []
    for r in cells[1:]:
        text = [r[0].decode(enc(encoding))]
        out += fill(text[0], b"- ", b"  ", encoding, where)
        for k in range(1, n):
            if r[k]:
                label = head[k].decode(enc(encoding))
                value = r[k].decode(enc(encoding))
                out += fill(f"{label}: {value}" if label else value, b"    ", b"      ", encoding,
                            where)
    return out


def enc(encoding):
    return "ascii" if encoding == "ascii" else "cp932"


def convert(text, encoding, source):
    out = []
    lines = text.split("\n")
    i = 0
    para = []

    def flush():
        nonlocal para
        if para:
            out.extend(fill(inline(join_lines(para)), b"", b"", encoding,
                            f"{source}: {para[0][:40]!r}"))
            out.append(b"")
            para = []

    while i < len(lines):
        line = lines[i]
        where = f"{source}, line {i + 1}"
        stripped = line.strip()
        if stripped == "<!-- shift_jis only -->":
            end = lines.index("<!-- end of shift_jis only -->", i)
            if encoding == "ascii":
                i = end + 1
                continue
            i += 1
            continue
        if stripped == "<!-- end of shift_jis only -->":
            i += 1
            continue
        if stripped.startswith("<!--"):
            flush()
            while "-->" not in lines[i]:
                i += 1
            i += 1
            continue
        if stripped.startswith("```"):
            flush()
            indent = len(line) - len(line.lstrip())
            i += 1
            while i < len(lines) and not lines[i].strip().startswith("```"):
                code = encode(lines[i][indent:].rstrip(), encoding, f"{source}, line {i + 1}")
                pad = b"    "
                while len(pad) + len(code) > WIDTH:
                    cut = WIDTH - len(pad)
                    if encoding == "shift_jis":
                        cut = sjis_cut(code, cut)
                    out.append(pad + code[:cut])
                    code, pad = code[cut:], b"      "
                out.append(pad + code)
                i += 1
            out.append(b"")
            i += 1
            continue
        m = re.match(r"(#+)\s+(.*)$", line)
        if m:
            flush()
            title = encode(inline(m.group(2)), encoding, where)
            mark = {1: b"=", 2: b"-"}.get(len(m.group(1)), b"~")
            out += [title, mark * len(title), b""]
            i += 1
            continue
        if stripped.startswith("|"):
            flush()
            rows = []
            while i < len(lines) and lines[i].strip().startswith("|"):
                row = re.split(r"(?<!\\)\|", lines[i].strip())[1:-1]
                if not all(re.match(r"^\s*:?-+:?\s*$", c) for c in row):
                    rows.append(row)
                i += 1
            out += table(rows, encoding, where)
            out.append(b"")
            continue
        m = re.match(r"(\s*)([-*]|\d+\.)\s+(.*)$", line)
        if m:
            flush()
            depth = len(m.group(1))
            marker = m.group(2) if m.group(2)[0].isdigit() else "-"
            item = [m.group(3)]
            i += 1
            while i < len(lines) and lines[i].strip() and not re.match(
                    r"\s*([-*]|\d+\.)\s+", lines[i]) and not lines[i].strip().startswith(
                        ("```", "|", "<!--")) and not re.match(r"#+\s", lines[i]):
                item.append(lines[i].strip())
                i += 1
            lead = b" " * depth + marker.encode() + b" "
            out += fill(inline(join_lines(item)), lead, b" " * len(lead), encoding, where)
            if i >= len(lines) or not lines[i].strip():
                out.append(b"")
            continue
        if not stripped:
            flush()
            i += 1
            continue
        para.append(stripped)
        i += 1
    flush()
    return out


def sjis_cut(b, n):
    """The most bytes up to n that do not split a double-byte character."""
    i = 0
    while i < n:
        lead = b[i]
        step = 2 if (0x81 <= lead <= 0x9F or 0xE0 <= lead <= 0xFC) else 1
        if i + step > n:
            break
        i += step
    return i


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--encoding", choices=["ascii", "shift_jis"], required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--title", help="a heading to open the text with")
    ap.add_argument("sources", nargs="+")
    args = ap.parse_args()
    out = []
    try:
        if args.title:
            out += convert("# " + args.title, args.encoding, "--title")
        for spec in args.sources:
            path, _, heading = spec.partition("#")
            with open(path, encoding="utf-8") as f:
                text = f.read().replace("\r\n", "\n")
            if heading:
                text = section(text, heading, path)
            out += convert(text, args.encoding, path)
    except Failure as e:
        print(f"dos_text: {e}", file=sys.stderr)
        return 1
    while out and not out[-1]:
        out.pop()
    # Empty lines never follow each other.
    kept = []
    for line in out:
        if line or (kept and kept[-1]):
            kept.append(line)
    with open(args.out, "wb") as f:
        f.write(b"".join(line + b"\r\n" for line in kept))
    return 0


if __name__ == "__main__":
    sys.exit(main())
