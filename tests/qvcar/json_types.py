# SPDX-License-Identifier: GPL-3.0-or-later
# Reads a JSON document from standard input with Python's own parser, which refuses
# anything that is not JSON (NaN and Infinity included), and prints every value with
# its path and JSON type, one per line: 'topspeed number 352.941176470588'. With
# --lines the input is JSON Lines, one document a line, and each path begins with the
# line's index: '[0].topspeed number 352.941176470588'.
import json
import sys


def refuse(constant):
    raise ValueError("not JSON: " + constant)


TYPES = {bool: "boolean", int: "number", float: "number", str: "string", type(None): "null"}


def walk(path, value):
    if isinstance(value, dict):
        for key, member in value.items():
            walk(path + "." + key if path else key, member)
    elif isinstance(value, list):
        for index, item in enumerate(value):
            walk("%s[%d]" % (path, index), item)
    else:
        print(path, TYPES[type(value)], json.dumps(value, ensure_ascii=False))


if sys.argv[1:] == ["--lines"]:
    for index, line in enumerate(sys.stdin.read().split("\n")[:-1]):
        walk("[%d]" % index, json.loads(line, parse_constant=refuse))
else:
    walk("", json.load(sys.stdin, parse_constant=refuse))
