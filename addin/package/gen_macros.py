#!/usr/bin/env python3
"""Generates the add-in's macro module VistaplexMacros.bas and its ribbon module
VistaplexRibbon.bas from addin/entrypoints.tsv: for every entry point a Private Declare PtrSafe
of the add-in core's export and a public Sub (a macro, or the ribbon's onAction callback of a
button) or Function (a query) that forwards the host's Application object and its own arguments
to it.

usage: gen_macros.py <entrypoints.tsv> <VistaplexMacros.bas> <VistaplexRibbon.bas>

Each export receives the host's application object first (ByVal As Object: its IDispatch
pointer, borrowed for the call), then the macro's arguments as KINDS below says.
"""
import os
import sys

# The one reader of the entry-point table, shared with the core's generator.
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from gen_addin import read_table  # noqa: E402

CORE_LIB = "VistaplexAddIn.dll"
# kind: (macro parameter as Run passes it, Declare parameter, expression forwarded)
KINDS = {
    "text_ref": ("ByRef {n} As String", "ByVal {n} As LongPtr", "StrPtr({n})"),
    "i32_ref": ("ByRef {n} As Long", "ByRef {n} As Long", "{n}"),
    "i32": ("ByVal {n} As Long", "ByVal {n} As Long", "{n}"),
    "bool_ref": ("ByRef {n} As Boolean", "ByRef {n} As Boolean", "{n}"),
    "bool": ("ByVal {n} As Boolean", "ByVal {n} As Integer", "CInt({n})"),
    "text_out": (None, "ByVal {n} As LongPtr", None),
    # The ribbon passes its IRibbonControl as onAction's one parameter (ByRef, as the ribbon's
    # callback signature has it); the core borrows the object for the call.
    "control": ("{n} As IRibbonControl", "ByVal {n} As Object", "{n}"),
    # A toggle button's onAction gets the button's new state; its getPressed a Variant to answer
    # in, which the core fills through an Integer of the Sub's own.
    "pressed": ("{n} As Boolean", "ByVal {n} As Integer", "CInt({n})"),
    "pressed_out": ("ByRef {n}", "ByRef {n} As Integer", "state"),
    # The customUI's onLoad gets the ribbon's IRibbonUI, which the core keeps to invalidate its
    # controls.
    "ribbon_ui": ("{n} As IRibbonUI", "ByVal {n} As Object", "{n}"),
}
RIBBON_ARGS = (["control"], ["control", "pressed"], ["control", "pressed_out"], ["ribbon_ui"])
RESULTS = {"void": None, "i32": "Long"}
HOST_PARAMETER = "ByVal host As Object"
# Every call first makes sure that the loader loaded the core by its full path (it says why not
# otherwise), so that a Declare never finds a library of that name elsewhere on the search path.
LOADED_GUARD = "If Not LoadVistaplexLibraries() Then Exit"
# First buffer of a query's text, in UTF-16 code units; it grows to the length the core reports.
QUERY_BUFFER = 4096
# Every forwarder handles its own errors: an error left to VBA shows its Debug box, which a host
# started unseen by a program shows to nobody. The loader tells the user or the event log.
ERROR_TRAP = "    On Error GoTo Failed"


# The groups of the table whose rows are the ribbon's callbacks: onAction and getPressed ("ribbon",
# their parameters from KINDS), and getLabel, getScreentip, getSupertip ("ribbon_text", with the
# parameters the ribbon passes them).
RIBBON_GROUPS = ("ribbon", "ribbon_text")
RIBBON_TEXT_PARAMETERS = "control As IRibbonControl, ByRef returnedVal"
# The ribbon takes texts of up to 1024 characters; the buffer holds them and the NUL.
RIBBON_TEXT_BUFFER = 1025


def error_handler(r, kind):
    return [f"    Exit {kind}", "Failed:",
            f'    ReportVistaplexFailure "Vistaplex could not run {r["name"]}: " & Err.Description & " (error " & Err.Number & ")."',
            f"End {kind}"]


def declare(r):
    params = ", ".join([HOST_PARAMETER] + [KINDS[k][1].format(n=n) for k, n in r["args"]])
    if r["result"] == "void":
        return f'Private Declare PtrSafe Sub Core{r["name"]} Lib "{CORE_LIB}" Alias "{r["name"]}" ({params})'
    return (f'Private Declare PtrSafe Function Core{r["name"]} Lib "{CORE_LIB}" Alias "{r["name"]}" ({params}) '
            f'As {RESULTS[r["result"]]}')


def ribbon_text(r):
    """A text callback: the ribbon asks for the control's text many times (as it draws the tab),
    so a core that cannot be loaded leaves the text empty without telling again each time."""
    if [k for k, _ in r["args"]] != ["control", "text_out", "i32"] or r["result"] != "i32":
        sys.exit(f'{r["name"]}: a ribbon_text callback takes "control control, text_out buffer, i32 capacity" and returns i32')
    return [
        f"' {r['summary']}",
        f"Public Sub {r['name']}({RIBBON_TEXT_PARAMETERS})",
        "    On Error Resume Next",
        "    If Not VistaplexLibrariesReady() Then Exit Sub",
        "    Dim buffer As String, length As Long",
        f"    buffer = String$({RIBBON_TEXT_BUFFER}, vbNullChar)",
        f"    length = Core{r['name']}(Application, control, StrPtr(buffer), Len(buffer))",
        "    If length > 0 And length < Len(buffer) Then returnedVal = Left$(buffer, length)",
        "End Sub",
    ]


def macro(r):
    kinds = [k for k, _ in r["args"]]
    if r["group"] == "ribbon_text":
        return ribbon_text(r)
    if r["group"] == "ribbon" and kinds not in RIBBON_ARGS:
        sys.exit(f'{r["name"]}: a ribbon callback takes the control, then a toggle\'s state or its answer; or the ribbon')
    if "pressed_out" in kinds:
        # getPressed, like the text callbacks, is asked for whenever the ribbon draws the button:
        # a core that cannot be loaded leaves the button up without telling again each time.
        answer = r["args"][kinds.index("pressed_out")][1]
        params = ", ".join(KINDS[k][0].format(n=n) for k, n in r["args"])
        forwarded = ", ".join(["Application"] + [KINDS[k][2].format(n=n) for k, n in r["args"]])
        return [f"' {r['summary']}", f"Public Sub {r['name']}({params})", "    On Error Resume Next",
                "    If Not VistaplexLibrariesReady() Then Exit Sub",
                "    Dim state As Integer", f"    Core{r['name']} {forwarded}", f"    {answer} = (state <> 0)", "End Sub"]
    if r["group"] in ("macro", "ribbon"):
        if r["result"] != "void" or "text_out" in kinds:
            sys.exit(f'{r["name"]}: a macro returns nothing and takes no text buffer')
        params = ", ".join(KINDS[k][0].format(n=n) for k, n in r["args"])
        forwarded = ", ".join(["Application"] + [KINDS[k][2].format(n=n) for k, n in r["args"]])
        return ([f"' {r['summary']}", f"Public Sub {r['name']}({params})", ERROR_TRAP, f"    {LOADED_GUARD} Sub",
                 f"    Core{r['name']} {forwarded}"] + error_handler(r, "Sub"))
    # A query: its text comes back through a buffer and its capacity (the two last arguments);
    # a result not below the capacity means the text did not fit, and the buffer grows.
    if r["result"] != "i32" or kinds[-2:] != ["text_out", "i32"] or "text_out" in kinds[:-2]:
        sys.exit(f'{r["name"]}: a query ends with "text_out buffer, i32 capacity" and returns i32')
    own = r["args"][:-2]
    params = ", ".join(KINDS[k][0].format(n=n) for k, n in own)
    forwarded = ", ".join(["Application"] + [KINDS[k][2].format(n=n) for k, n in own]
                          + ["StrPtr(buffer)", "Len(buffer)"])
    return [
        f"' {r['summary']}",
        f"Public Function {r['name']}({params}) As String",
        ERROR_TRAP,
        f"    {LOADED_GUARD} Function",
        "    Dim buffer As String, length As Long, attempt As Long",
        f"    length = {QUERY_BUFFER}",
        "    For attempt = 1 To 4",
        "        buffer = String$(length + 1, vbNullChar)",
        f"        length = Core{r['name']}({forwarded})",
        "        If length < 0 Then Exit Function",
        "        If length < Len(buffer) Then",
        f"            {r['name']} = Left$(buffer, length)",
        "            Exit Function",
        "        End If",
        "    Next",
    ] + error_handler(r, "Function")


MODULE_HEADS = {
    "VistaplexMacros": [
        "' The add-in's macros, which the programs run through the host's Run and the remote control",
        "' reads: each forwards the host's Application object and its arguments to the export of the",
        f"' same name in {CORE_LIB}. Generated from the add-in's entry-point table; do not edit.",
        "' Texts are passed as StrPtr (UTF-16, NUL-terminated); booleans as -1 / 0 in 16 bits.",
    ],
    "VistaplexRibbon": [
        "' The callbacks of the add-in's ribbon tab (customUI/customUI14.xml), with the signature the",
        "' ribbon calls a button's onAction with: each forwards the host's Application object and the",
        f"' button's control to the export of the same name in {CORE_LIB}. Generated from the add-in's",
        "' entry-point table; do not edit.",
    ],
}


def generate(module, rows):
    out = [f'Attribute VB_Name = "{module}"'] + MODULE_HEADS[module] + ["Option Explicit", ""]
    out += [declare(r) for r in rows]
    for r in rows:
        out.append("")
        out += macro(r)
    return "\r\n".join(out) + "\r\n"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    table, macros, ribbon = sys.argv[1:4]
    rows = read_table(table)
    for row in rows:
        for kind, _ in row["args"]:
            if kind not in KINDS:
                sys.exit(f"{table}: {row['name']}: no VBA form for the argument kind {kind}")
        if row["result"] not in RESULTS:
            sys.exit(f"{table}: {row['name']}: no VBA form for the result {row['result']}")
    # The core's plain exports ("core" group) have no forwarder: the loader declares what it calls.
    for module, output, chosen in (("VistaplexMacros", macros, [r for r in rows if r["group"] in ("macro", "query")]),
                                   ("VistaplexRibbon", ribbon, [r for r in rows if r["group"] in RIBBON_GROUPS])):
        with open(output, "w", encoding="cp1252", newline="") as f:
            f.write(generate(module, chosen))


if __name__ == "__main__":
    main()
