#!/usr/bin/python3
"""Checks the built Vistaplex.ppam and its twin Vistaplex.pptm, reading them with independent
readers (zipfile, an XML parser, Debian's python3-olefile and a decompressor written here from
the format's description), against the sources they were built from:

- every part has a content type, the main part the add-in's (or the macro presentation's), every
  relationship target exists, the ribbon and the VBA project are related as the hosts look for
  them; exactly one presentation properties part, targeted from the presentation part; every
  ribbon image an 8-bit RGBA PNG;
- ppt/vbaProject.bin holds exactly PROJECT, PROJECTwm, VBA/_VBA_PROJECT (version 0xFFFF, no
  cache), VBA/dir and one stream per module; the dir stream names code page 1252, the project
  "Vistaplex" and every module with text offset 0; each module stream decompresses to its source
  byte for byte;
- every ribbon callback named in customUI14.xml is a Public Sub with the ribbon's signature, and
  every ribbon callback of the entry-point table is named by an attribute of its kind (onAction,
  getLabel, getScreentip, getSupertip);
- every Declare has PtrSafe, and the add-in core's Declares and the public macros match the
  entry-point table kind by kind; no macro calls into the core before the loader has loaded it;
- building again from the same sources gives the same bytes.

usage: check_package.py <package build folder> <source root>
"""
import io
import os
import posixpath
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

import olefile

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


CT_NS = "{http://schemas.openxmlformats.org/package/2006/content-types}"
REL_NS = "{http://schemas.openxmlformats.org/package/2006/relationships}"
CUSTOMUI_NS = "{http://schemas.microsoft.com/office/2009/07/customui}"
MAIN_TYPES = {
    "Vistaplex.ppam": "application/vnd.ms-powerpoint.addin.macroEnabled.main+xml",
    "Vistaplex.pptm": "application/vnd.ms-powerpoint.presentation.macroEnabled.main+xml",
}
REL_OFFICE_DOCUMENT = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"
REL_UI_2010 = "http://schemas.microsoft.com/office/2007/relationships/ui/extensibility"
REL_VBA = "http://schemas.microsoft.com/office/2006/relationships/vbaProject"
REL_PRES_PROPS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/presProps"
TYPE_PRES_PROPS = "application/vnd.openxmlformats-officedocument.presentationml.presProps+xml"
PRESENTATIONML_NS = "{http://schemas.openxmlformats.org/presentationml/2006/main}"
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_format(data):
    """(bit depth, colour type) of a PNG's header, or None when it is not a PNG."""
    if not data.startswith(PNG_SIGNATURE) or data[12:16] != b"IHDR":
        return None
    return data[24], data[25]


def decompress(container):
    """A compressed container's content, read as the format's description reads it."""
    if not container or container[0] != 1:
        raise ValueError("no signature byte")
    out = bytearray()
    at = 1
    while at < len(container):
        header = container[at] | (container[at + 1] << 8)
        size = (header & 0x0FFF) + 3
        if (header >> 12) & 7 != 3:
            raise ValueError("bad chunk signature")
        data = container[at + 2:at + size]
        at += size
        if not header & 0x8000:
            raise ValueError("raw chunk in source text")
        start = len(out)
        i = 0
        while i < len(data):
            flags = data[i]
            i += 1
            for bit in range(8):
                if i >= len(data):
                    break
                if not flags & (1 << bit):
                    out.append(data[i])
                    i += 1
                    continue
                token = data[i] | (data[i + 1] << 8)
                i += 2
                bits = max((len(out) - start - 1).bit_length(), 4)
                length = (token & (0xFFFF >> bits)) + 3
                offset = (token >> (16 - bits)) + 1
                for _ in range(length):
                    out.append(out[-offset])
    return bytes(out)


def parse_dir(data):
    """The dir stream's records as (id, payload) in order; the fixed-size ones without size."""
    records = []
    at = 0
    while at < len(data):
        rid = int.from_bytes(data[at:at + 2], "little")
        if rid == 0x0009:  # PROJECTVERSION: reserved size 4, then 6 bytes
            records.append((rid, data[at + 6:at + 12]))
            at += 12
            continue
        size = int.from_bytes(data[at + 2:at + 6], "little")
        records.append((rid, data[at + 6:at + 6 + size]))
        at += 6 + size
    return records


def check_parts(label, z):
    names = set(z.namelist())
    types = ET.fromstring(z.read("[Content_Types].xml"))
    defaults = {d.get("Extension").lower(): d.get("ContentType") for d in types.iter(CT_NS + "Default")}
    overrides = {o.get("PartName"): o.get("ContentType") for o in types.iter(CT_NS + "Override")}
    for name in names - {"[Content_Types].xml"}:
        if "/" + name not in overrides and name.rsplit(".", 1)[-1].lower() not in defaults:
            fail(f"{label}: {name} has no content type")
    for part in overrides:
        if part[1:] not in names:
            fail(f"{label}: content type for a missing part {part}")
    if overrides.get("/ppt/presentation.xml") != MAIN_TYPES[label]:
        fail(f"{label}: main part's content type is {overrides.get('/ppt/presentation.xml')}")
    if defaults.get("bin") != "application/vnd.ms-office.vbaProject" and \
            overrides.get("/ppt/vbaProject.bin") != "application/vnd.ms-office.vbaProject":
        fail(f"{label}: vbaProject.bin is not typed as a VBA project")
    relations = {}
    for name in sorted(names):
        if not name.endswith(".rels"):
            continue
        folder, file = posixpath.split(name)
        source_folder = posixpath.dirname(folder)
        source = posixpath.join(source_folder, file[:-len(".rels")])
        if source and source not in names:
            fail(f"{label}: {name} belongs to a missing part {source}")
        for rel in ET.fromstring(z.read(name)).iter(REL_NS + "Relationship"):
            if rel.get("TargetMode") == "External":
                continue
            target = posixpath.normpath(posixpath.join(source_folder, rel.get("Target")))
            if target not in names:
                fail(f"{label}: {name}: {rel.get('Id')} points at missing {target}")
            relations.setdefault(source, []).append((rel.get("Type"), target, rel.get("Id")))
    package_rels = relations.get("", [])
    if (REL_OFFICE_DOCUMENT, "ppt/presentation.xml") not in [(t, g) for t, g, _ in package_rels]:
        fail(f"{label}: no package relationship to ppt/presentation.xml")
    if (REL_UI_2010, "customUI/customUI14.xml") not in [(t, g) for t, g, _ in package_rels]:
        fail(f"{label}: no package relationship to customUI/customUI14.xml")
    if (REL_VBA, "ppt/vbaProject.bin") not in [(t, g) for t, g, _ in relations.get("ppt/presentation.xml", [])]:
        fail(f"{label}: the presentation has no relationship to ppt/vbaProject.bin")
    # ECMA-376 Part 1, Presentation Properties part: exactly one, targeted from the presentation part.
    props = [part for part, type_ in overrides.items() if type_ == TYPE_PRES_PROPS]
    if len(props) != 1:
        fail(f"{label}: {len(props)} presentation properties parts, expected one")
    else:
        targets = [g for t, g, _ in relations.get("ppt/presentation.xml", []) if t == REL_PRES_PROPS]
        if targets != [props[0][1:]]:
            fail(f"{label}: the presentation's presProps relationships target {targets}, expected [{props[0][1:]}]")
        if ET.fromstring(z.read(props[0][1:])).tag != PRESENTATIONML_NS + "presentationPr":
            fail(f"{label}: {props[0]} is not a presentationPr element")
    ribbon = ET.fromstring(z.read("customUI/customUI14.xml"))
    images = {i: g for t, g, i in relations.get("customUI/customUI14.xml", [])}
    for element in ribbon.iter():
        image = element.get("image")
        if not image:
            continue
        if image not in images:
            fail(f"{label}: ribbon image {image} has no relationship")
        elif png_format(z.read(images[image])) != (8, 6):
            # Ribbon images are 8 bits per channel with alpha; 16-bit PNGs are not drawn.
            fail(f"{label}: ribbon image {images[image]} is (bit depth, colour type) "
                 f"{png_format(z.read(images[image]))}, expected 8-bit RGBA (8, 6)")
    tabs = [t.get("label") for t in ribbon.iter(CUSTOMUI_NS + "tab")]
    if "Vistaplex" not in tabs:
        fail(f"{label}: no Vistaplex tab in the ribbon (tabs: {tabs})")


def check_project(label, data, modules):
    ole = olefile.OleFileIO(io.BytesIO(data), raise_defects=olefile.DEFECT_INCORRECT)
    expected = {"PROJECT", "PROJECTwm", "VBA/_VBA_PROJECT", "VBA/dir"} | {f"VBA/{m}" for m in modules}
    found = {"/".join(e) for e in ole.listdir(streams=True, storages=False)}
    if found != expected:
        fail(f"{label}: streams {sorted(found)}, expected {sorted(expected)}")
        return
    if ole.openstream("VBA/_VBA_PROJECT").read() != bytes([0xCC, 0x61, 0xFF, 0xFF, 0x00, 0x01, 0x00]):
        fail(f"{label}: _VBA_PROJECT is not version 0xFFFF without a cache")
    records = parse_dir(decompress(ole.openstream("VBA/dir").read()))
    by_id = {}
    for rid, payload in records:
        by_id.setdefault(rid, []).append(payload)
    if by_id.get(0x0003) != [(1252).to_bytes(2, "little")]:
        fail(f"{label}: dir code page is not 1252")
    if by_id.get(0x0004) != [b"Vistaplex"]:
        fail(f"{label}: project name is {by_id.get(0x0004)}")
    names = [p.decode("cp1252") for p in by_id.get(0x0019, [])]
    if names != list(modules):
        fail(f"{label}: dir modules {names}, expected {list(modules)}")
    if by_id.get(0x0031) != [bytes(4)] * len(modules):
        fail(f"{label}: a module's text offset is not 0: {by_id.get(0x0031)}")
    if records[-1][0] != 0x0010:
        fail(f"{label}: dir does not end with its terminator")
    project_text = ole.openstream("PROJECT").read().decode("cp1252")
    if re.findall(r"^Module=(.*)\r$", project_text, re.M) != list(modules):
        fail(f"{label}: PROJECT lists other modules")
    if 'Name="Vistaplex"\r\n' not in project_text:
        fail(f"{label}: PROJECT does not name the project Vistaplex")
    for name, source in modules.items():
        text = decompress(ole.openstream(f"VBA/{name}").read())
        if text != source:
            fail(f"{label}: module {name} does not decompress to its source")


# Kinds of the entry-point table (its header): how the core's export receives each, as VBA declares it.
DECLARE_KIND = {"text_ref": ("ByVal", "LongPtr"), "i32_ref": ("ByRef", "Long"), "i32": ("ByVal", "Long"),
                "bool_ref": ("ByRef", "Boolean"), "bool": ("ByVal", "Integer"), "text_out": ("ByVal", "LongPtr"),
                "control": ("ByVal", "Object"), "pressed": ("ByVal", "Integer"), "pressed_out": ("ByRef", "Integer"),
                "ribbon_ui": ("ByVal", "Object")}
# ... and how the macro receives it from the host's Run.
MACRO_KIND = {"text_ref": ("ByRef", "String"), "i32_ref": ("ByRef", "Long"), "i32": ("ByVal", "Long"),
              "bool_ref": ("ByRef", "Boolean"), "bool": ("ByVal", "Boolean")}
DECLARE_RE = re.compile(r'^(Public |Private )?Declare (PtrSafe )?(Sub|Function) (\w+) Lib "([^"]+)"'
                        r'(?: Alias "([^"]+)")? \((.*)\)(?: As (\w+))?$')
# The ribbon's VBA callback signatures, as (passing, type) per parameter; names are free. onAction
# depends on the control: a toggle button or check box also passes its pressed state.
CONTROL = ("ByRef", "IRibbonControl")
RETURNED = ("ByRef", "Variant")
RIBBON_SIGNATURES = {
    "onAction": [CONTROL],
    "getLabel": [CONTROL, RETURNED], "getScreentip": [CONTROL, RETURNED], "getSupertip": [CONTROL, RETURNED],
    "getEnabled": [CONTROL, RETURNED], "getVisible": [CONTROL, RETURNED], "getPressed": [CONTROL, RETURNED],
    "getImage": [CONTROL, RETURNED], "getKeytip": [CONTROL, RETURNED], "getDescription": [CONTROL, RETURNED],
    "getShowLabel": [CONTROL, RETURNED], "getShowImage": [CONTROL, RETURNED], "getSize": [CONTROL, RETURNED],
    "onLoad": [("ByRef", "IRibbonUI")],
}
PRESSED_ON_ACTION = {"toggleButton", "checkBox"}
# A ribbon row of the table by its group and what it takes: the attributes of customUI14.xml
# that may name it and its VBA signature.
RIBBON_ROWS = {("ribbon", ("control",)): ({"onAction"}, [CONTROL]),
               ("ribbon", ("control", "pressed")): ({"onAction"}, [CONTROL, ("ByRef", "Boolean")]),
               ("ribbon", ("control", "pressed_out")): ({"getPressed"}, [CONTROL, RETURNED]),
               ("ribbon", ("ribbon_ui",)): ({"onLoad"}, [("ByRef", "IRibbonUI")]),
               ("ribbon_text", ("control", "text_out", "i32")): ({"getLabel", "getScreentip", "getSupertip"},
                                                               [CONTROL, RETURNED])}
RIBBON_GROUPS = {group for group, _ in RIBBON_ROWS}


def ribbon_signature(element, attribute):
    if attribute == "onAction" and element.tag.replace(CUSTOMUI_NS, "") in PRESSED_ON_ACTION:
        return [CONTROL, ("ByRef", "Boolean")]
    return RIBBON_SIGNATURES.get(attribute)


def passing_and_type(parameter):
    """("ByRef"/"ByVal", type) of a VBA parameter; VBA's defaults are ByRef and Variant."""
    m = re.match(r"^(?:(ByRef|ByVal) )?\w+(?: As (\w+))?$", parameter)
    return (m.group(1) or "ByRef", m.group(2) or "Variant") if m else None


def params(text):
    return [p.strip() for p in text.split(",")] if text.strip() else []


def read_table(path):
    rows = []
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        name, result, args, group, _ = line.split("\t")
        arglist = [] if args == "-" else [a.strip().split(" ", 1) for a in args.split(",")]
        rows.append((name, result, arglist, group))
    return rows


def check_sources(modules, table, ribbon_xml):
    lines = {name: src.decode("cp1252").split("\r\n") for name, src in modules.items()}
    declares = {}
    publics = {}
    # The core's plain exports, which the loader itself calls once it has loaded the core.
    loader_calls = {name for name, _, _, group in table if group == "core"}
    for module, text in lines.items():
        guarded = False
        for number, line in enumerate(text):
            # A call into the core comes only after the loader has loaded it by its full path.
            if re.match(r"^Public (Sub|Function) ", line):
                guarded = False
                # Every public procedure traps its errors first: VBA's own error box would wait
                # for nobody in a host started unseen by a program.
                body = [b for b in text[number + 1:] if b.strip() and not b.strip().startswith("'")]
                if not body or not re.match(r"^    On Error (GoTo \w+|Resume Next)$", body[0]):
                    fail(f"{module}: {line.strip()} does not begin with On Error")
            if re.match(r"^    If Not (LoadVistaplexLibraries|VistaplexLibrariesReady)\(\) Then Exit (Sub|Function)$", line):
                guarded = True
            call = re.search(r"\bCore(\w+)[ (]", line)
            if call and "Declare" not in line and not guarded and not (
                    module == "VistaplexLoader" and call.group(1) in loader_calls):
                fail(f"{module}: a call into the core before the libraries are loaded: {line.strip()}")
            if re.match(r"^(Public |Private )?Declare ", line):
                m = DECLARE_RE.match(line)
                if not m:
                    fail(f"{module}: unreadable Declare: {line}")
                    continue
                if not m.group(2):
                    fail(f"{module}: Declare without PtrSafe: {line}")
                if m.group(5) == "VistaplexAddIn.dll":
                    declares.setdefault(m.group(6) or m.group(4), []).append(m)
            m = re.match(r"^Public (Sub|Function) (\w+)\((.*)\)(?: As (\w+))?$", line)
            if m:
                if m.group(2) in publics:
                    fail(f"{module}: public {m.group(2)} defined twice")
                publics[m.group(2)] = m
    ribbon_callbacks = {}  # name: the attributes that may name it
    for name, result, args, group in table:
        found = declares.pop(name, [])
        if len(found) != 1:
            fail(f"{name}: {len(found)} Declares of the core's export, expected one")
            continue
        d = found[0]
        # The core's plain exports take no host object, and have no macro: the loader calls them.
        host = [] if group == "core" else ["ByVal host As Object"]
        expected = host + [f"{DECLARE_KIND[k][0]} {n} As {DECLARE_KIND[k][1]}" for k, n in args]
        if params(d.group(7)) != expected:
            fail(f"{name}: Declare parameters {params(d.group(7))}, expected {expected}")
        kind = ("Sub", None) if result == "void" else ("Function", "Long")
        if (d.group(3), d.group(8)) != kind:
            fail(f"{name}: Declare is {d.group(3)} As {d.group(8)}, expected {kind}")
        if group == "core":
            continue
        macro = publics.get(name)
        if macro is None:
            fail(f"{name}: no public macro")
            continue
        if group in RIBBON_GROUPS:
            # A ribbon callback: the ribbon's signature of its kind, and the ribbon names it.
            attributes, signature = RIBBON_ROWS.get((group, tuple(k for k, _ in args)), (None, None))
            if signature is None or macro.group(1) != "Sub" or [passing_and_type(p) for p in params(macro.group(3))] != signature:
                fail(f"{name}: ribbon callback is {macro.group(0)}, expected a Sub taking {signature}")
                continue
            ribbon_callbacks[name] = attributes
        elif group == "macro":
            expected = [f"{MACRO_KIND[k][0]} {n} As {MACRO_KIND[k][1]}" for k, n in args]
            if (macro.group(1), params(macro.group(3))) != ("Sub", expected):
                fail(f"{name}: macro is {macro.group(1)}({macro.group(3)}), expected Sub({', '.join(expected)})")
        else:
            own = [f"{MACRO_KIND[k][0]} {n} As {MACRO_KIND[k][1]}" for k, n in args[:-2]]
            if (macro.group(1), params(macro.group(3)), macro.group(4)) != ("Function", own, "String"):
                fail(f"{name}: query is {macro.group(0)}, expected Function({', '.join(own)}) As String")
    for alias in declares:
        fail(f"Declare of {alias} in VistaplexAddIn.dll, which the table does not have")
    ribbon = ET.fromstring(ribbon_xml)
    for name, attributes in sorted(ribbon_callbacks.items()):
        if not any(callback == name and attribute in attributes
                   for element in ribbon.iter() for attribute, callback in element.items()):
            fail(f"{name}: a ribbon callback of the table that no control of customUI14.xml calls as {sorted(attributes)}")
    callbacks = 0
    for element in ribbon.iter():
        for attribute, callback in element.items():
            if not (attribute.startswith("on") or attribute.startswith("get")):
                continue
            signature = ribbon_signature(element, attribute)
            if signature is None:
                fail(f"ribbon attribute {attribute} has no known callback signature")
                continue
            callbacks += 1
            sub = publics.get(callback)
            if sub is None or sub.group(1) != "Sub" or [passing_and_type(p) for p in params(sub.group(3))] != signature:
                fail(f"ribbon callback {callback} ({attribute}): expected a Public Sub taking {signature}")
    if callbacks == 0:
        fail("the ribbon names no callback")


def main():
    build, root = sys.argv[1:3]
    module_paths = [p for p in open(os.path.join(build, "modules.txt")).read().split("\n") if p]
    modules = {os.path.splitext(os.path.basename(p))[0]: open(p, "rb").read() for p in module_paths}
    projects = {}
    for label in MAIN_TYPES:
        with zipfile.ZipFile(os.path.join(build, label)) as z:
            if z.testzip() is not None:
                fail(f"{label}: a zip entry is damaged")
            check_parts(label, z)
            projects[label] = z.read("ppt/vbaProject.bin")
            ribbon_xml = z.read("customUI/customUI14.xml")
            check_project(label, projects[label], modules)
    if projects["Vistaplex.ppam"] != projects["Vistaplex.pptm"]:
        fail("the add-in and its twin hold different VBA projects")
    check_sources(modules, read_table(os.path.join(root, "addin", "entrypoints.tsv")), ribbon_xml)
    with tempfile.TemporaryDirectory() as again:
        subprocess.run([os.path.join(build, "vx-ppam-build"), again, os.path.join(root, "addin/package/ooxml")]
                       + module_paths, check=True)
        for label in MAIN_TYPES:
            if open(os.path.join(again, label), "rb").read() != open(os.path.join(build, label), "rb").read():
                fail(f"{label}: building again from the same sources gives other bytes")
    if failures:
        sys.exit(1)
    print(f"{len(MAIN_TYPES)} packages, {len(modules)} modules: consistent with their sources")


if __name__ == "__main__":
    main()
