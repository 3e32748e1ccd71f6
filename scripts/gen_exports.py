#!/usr/bin/env python3
"""Generates, from library/exports.tsv, the module-definition file of Vistaplx.dll,
the add-in's VBA declarations and the reference page of the exports.

usage: gen_exports.py def|vba|md|names <exports.tsv> <output>
"""
import sys

VBA_ARG = {
    "i32": "ByVal {n} As Long",
    "f32": "ByVal {n} As Single",
    "hwnd": "ByVal {n} As LongPtr",
    "handle": "ByVal {n} As LongPtr",
    "text_in": "ByVal {n} As LongPtr",
    "text_out": "ByVal {n} As LongPtr",
    "i32_out": "ByRef {n} As Long",
    "f32_out": "ByRef {n} As Single",
    "bytes_out": "ByVal {n} As String",
    "variant": "ByVal {n} As Variant",
}
VBA_RESULT = {"i32": "Long", "bool16": "Integer", "bool32": "Long", "hwnd": "LongPtr", "handle": "LongPtr"}
C_TYPE = {
    "i32": "32-bit signed", "f32": "32-bit float", "hwnd": "window handle (64-bit)",
    "handle": "object handle (64-bit)", "text_in": "UTF-16 text in", "text_out": "UTF-16 buffer out",
    "i32_out": "pointer to 32-bit signed, written", "f32_out": "pointer to 32-bit float, written",
    "bytes_out": "pointer to at least 39 bytes, written", "variant": "VARIANT by value",
}
RESULT_TEXT = {
    "void": "none", "i32": "32-bit signed, zero-extended", "bool16": "16-bit boolean (-1 / 0)",
    "bool32": "32-bit boolean (-1 / 0)", "hwnd": "window handle (64-bit)", "handle": "object handle (64-bit)",
}


def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            name, result, args, group, summary = line.split("\t")
            arglist = [a.strip().split(" ", 1) for a in args.split(",") if a.strip()]
            rows.append(dict(name=name, result=result, args=arglist, group=group, summary=summary))
    return rows


def gen_def(rows):
    out = ["LIBRARY Vistaplx.dll", "EXPORTS"]
    out += [f"    {r['name']}" for r in rows]
    return "\n".join(out) + "\n"


def gen_vba(rows):
    out = [
        "Attribute VB_Name = \"VistaplxDeclarations\"",
        "' Declarations of every export of Vistaplx.dll (64-bit Office, VBA 7).",
        "' Generated from the library's export table; do not edit by hand.",
        "' Texts go in with StrPtr(text); text results need a buffer String of enough characters",
        "' passed as StrPtr(buffer), and the result is the length to keep.",
        "Option Explicit",
        "",
    ]
    for r in rows:
        args = ", ".join(VBA_ARG[t].format(n=n) for t, n in r["args"])
        if r["result"] == "void":
            out.append(f"Public Declare PtrSafe Sub {r['name']} Lib \"Vistaplx.dll\" ({args})")
        else:
            out.append(f"Public Declare PtrSafe Function {r['name']} Lib \"Vistaplx.dll\" ({args}) As {VBA_RESULT[r['result']]}")
    return "\n".join(out) + "\n"


def gen_md(rows):
    out = [
        "# Vistaplx.dll export reference",
        "",
        "Generated from `library/exports.tsv`. Every export uses the Windows x64 calling convention;",
        "booleans are -1 for true and 0 for false; a 32-bit result is zero-extended to 64 bits.",
        "",
        "| export | arguments | result | what it does |",
        "|---|---|---|---|",
    ]
    for r in rows:
        args = "; ".join(f"{n} ({C_TYPE[t]})" for t, n in r["args"]) or "none"
        out.append(f"| `{r['name']}` | {args} | {RESULT_TEXT[r['result']]} | {r['summary']} |")
    return "\n".join(out) + "\n"


def main():
    kind, table, output = sys.argv[1:4]
    rows = read_table(table)
    text = {"def": gen_def, "vba": gen_vba, "md": gen_md,
            "names": lambda rs: "\n".join(r["name"] for r in rs) + "\n"}[kind](rows)
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
