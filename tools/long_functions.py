#!/usr/bin/env python3
"""Lists the functions of the program's sources longer than a limit, and fails when there are.

    long_functions.py SOURCE_ROOT [--limit 80]

A function is the block of braces that opens outside any other function, where the line of
its opening brace is not a namespace, a class, an enumeration or a table of data; its
length counts the lines from that brace to the one that closes it. Lambdas and classes
inside a function count as part of it. Before it looks at the sources, the check finds a planted
long function and passes a planted short one, so that a fault of its own cannot hide one.
"""
import argparse
import os
import re
import sys

FOLDERS = ("app", "core", "platform", "tui", "ui")

STRINGS = re.compile(r'R"([^(]*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
COMMENTS = re.compile(r"//[^\n]*|/\*(?:.|\n)*?\*/")
NOT_FUNCTION = re.compile(r"^\s*(namespace\b|extern\s+\"C\"|(template\s*<.*>\s*)?(class|struct|union|enum)\b)|=\s*\{\s*$|^\s*\{?\s*$")


def blank(match):
    return re.sub(r"[^\n]", " ", match.group(0))


def long_functions(text, limit):
    """(first line, lines, signature) of each function over limit lines in text."""
    code = COMMENTS.sub(blank, STRINGS.sub(lambda m: '""' + blank(m)[2:] if len(m.group(0)) > 1 else m.group(0), text))
    lines = code.split("\n")
    stack, found = [], []   # stack: (kind, line)
    for number, line in enumerate(lines, 1):
        for at, char in enumerate(line):
            if char == "{":
                inside = any(kind == "function" for kind, _ in stack)
                head = line[:at + 1]
                previous = lines[number - 2] if number > 1 else ""
                if inside:
                    kind = "inner"
                elif NOT_FUNCTION.search(head) and not (head.strip() == "{" and ")" in previous):
                    kind = "other"
                else:
                    kind = "function"
                stack.append((kind, number))
            elif char == "}" and stack:
                kind, start = stack.pop()
                if kind == "function" and number - start + 1 > limit:
                    signature = line_before(lines, start)
                    found.append((start, number - start + 1, signature))
    return found


def line_before(lines, start):
    """The signature that ends at the line of the opening brace, as one line."""
    parts = []
    for n in range(start - 1, max(start - 6, -1), -1):
        parts.insert(0, lines[n].strip())
        if "(" in lines[n]:
            break
    return " ".join(parts)


def self_check(limit):
    body = "\n".join(f"  x += {i};" for i in range(limit))
    planted = f"namespace n {{\nint Long(int x) {{\n{body}\n  return x;\n}}\n}}\n"
    short = "struct S {\n  int F() const { return 1; }\n};\nconst int Table[] = {\n" + "  1,\n" * (limit + 5) + "};\n"
    if len(long_functions(planted, limit)) != 1 or long_functions(short, limit):
        sys.exit("long_functions.py: the check does not find its planted function")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--limit", type=int, default=80)
    args = parser.parse_args()
    self_check(args.limit)
    failures = 0
    for folder in FOLDERS:
        for base, _, names in sorted(os.walk(os.path.join(args.root, folder))):
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    text = source.read()
                for start, length, signature in long_functions(text, args.limit):
                    relative = os.path.relpath(path, args.root)
                    print(f"{relative}:{start}: {length} lines: {signature}")
                    failures += 1
    if failures:
        print(f"{failures} functions over {args.limit} lines")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
