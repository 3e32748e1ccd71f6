#!/usr/bin/env python3
"""Generates, from library/exports.tsv, the module-definition file of Vistaplx.dll,
the add-in's VBA declarations and the reference page of the exports.

usage: gen_exports.py def|vba|md|names <exports.tsv> <output>
       gen_exports.py check-docs <exports.tsv> <folder>   (the checked-in kit is up to date)
"""
import os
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
        "' passed as StrPtr(buffer), and the result is the length to keep:",
        "'     Dim n As Long, folder As String",
        "'     folder = String$(1024, vbNullChar)",
        "'     n = GetMessagesFolder(StrPtr(folder)): folder = Left$(folder, n)",
        "' CreateNewSyncGroupId writes 8-bit text: pass a String of 39 characters; the GUID is its first 38.",
        "' 16-bit booleans come back as Integer, 32-bit ones as Long; both are -1 for true and 0 for false.",
        "Option Explicit",
        "",
    ]
    for r in rows:
        args = ", ".join(VBA_ARG[t].format(n=n) for t, n in r["args"])
        if r["result"] == "void":
            out.append(f"Public Declare PtrSafe Sub {r['name']} Lib \"Vistaplx.dll\" ({args})")
        else:
            out.append(f"Public Declare PtrSafe Function {r['name']} Lib \"Vistaplx.dll\" ({args}) As {VBA_RESULT[r['result']]}")
    # The VBA editor imports modules with Windows line ends.
    return "\r\n".join(out) + "\r\n"


def gen_md(rows):
    out = [
        "# Vistaplx.dll export reference",
        "",
        "Generated from `library/exports.tsv`. Every export uses the Windows x64 calling convention;",
        "booleans are -1 for true and 0 for false; a 32-bit result is zero-extended to 64 bits.",
        "",
        "Text arguments are pointers to NUL-terminated UTF-16 strings (null reads as empty). A text result",
        "is written with its NUL into the caller's buffer, which must be large enough, and its length in",
        "UTF-16 code units is returned. No export lets an error escape: a failure gives the neutral result.",
        "",
        "| export | group | arguments, in order | result | what it does |",
        "|---|---|---|---|---|",
    ]
    for r in rows:
        args = "; ".join(f"{n} ({C_TYPE[t]})" for t, n in r["args"]) or "none"
        out.append(f"| `{r['name']}` | {r['group']} | {args} | {RESULT_TEXT[r['result']]} | {r['summary']} |")
    return "\n".join(out) + "\n"


# The add-in author's kit: file name in the kit folder and its generator.
KIT = {"VistaplxDeclarations.bas": gen_vba, "exports.md": gen_md}


def check_docs(rows, folder):
    stale = []
    for name, generate in KIT.items():
        path = os.path.join(folder, name)
        try:
            with open(path, encoding="utf-8", newline="") as f:
                current = f.read()
        except OSError:
            current = None
        if current != generate(rows):
            stale.append(path)
    for path in stale:
        print(f"{path} differs from the export table; regenerate it with scripts/gen_exports.py")
    return 1 if stale else 0


def main():
    kind, table, output = sys.argv[1:4]
    rows = read_table(table)
    if kind == "check-docs":
        sys.exit(check_docs(rows, output))
    text = {"def": gen_def, "vba": gen_vba, "md": gen_md,
            "names": lambda rs: "\n".join(r["name"] for r in rs) + "\n"}[kind](rows)
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
