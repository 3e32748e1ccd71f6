#!/usr/bin/python3
"""Opens the built Vistaplex.ppam and Vistaplex.pptm in LibreOffice Impress (headless, through
python3-uno; one office process for everything) and checks that

- the VBA project arrives as the library "Vistaplex" with exactly the modules of the sources,
  each module's text equal to its source (without the Attribute lines, which the import drops);
- every module compiles as VBA (Option VBASupport 1), each in a library of its own, because a
  module that does not compile stops every call into its library. A broken module is compiled
  the same way first, and must fail, so that a silent compiler cannot pass the check.

What this cannot judge: VBA-only types such as LongPtr are accepted here but only checked by the
host; the host's own loading (its VBA engine, references, the ribbon) is not exercised.

usage: check_libreoffice.py <package build folder>
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue

FILTER = "Impress MS PowerPoint 2007 XML VBA"
PROBE = "Function VxProbe()\nVxProbe = 42\nEnd Function\n"
BROKEN = "Public Sub Broken(ByRef x As Long\n    x = \nEnd Sub\n"

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def source_lines(source):
    """A module's source as the import keeps it: text lines without the Attribute lines."""
    return [line for line in source.decode("cp1252").split("\r\n") if not line.startswith("Attribute ")]


def imported_lines(name, text):
    """The module's text out of the import's wrapper: comment lines inside a Sub of its name."""
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) < 3 or lines[1] != f"Sub {name}" or lines[-1] != "End Sub":
        return None
    inner = lines[2:-1]
    if not all(line.startswith("Rem ") for line in inner):
        return None
    return [line[4:] for line in inner]


def compiles(doc, library, code):
    libs = doc.BasicLibraries
    libs.createLibrary(library)
    lib = libs.getByName(library)
    lib.insertByName("Checked", "Option VBASupport 1\n" + code)
    lib.insertByName("Probe", PROBE)
    script = doc.getScriptProvider().getScript(
        f"vnd.sun.star.script:{library}.Probe.VxProbe?language=Basic&location=document")
    try:
        result = script.invoke((), (), ())
    except Exception:  # noqa: BLE001 - any failure to run the probe means the library did not compile
        return False
    return result[0] == 42


def connect(pipe, proc):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.monotonic() + 120
    while True:
        try:
            return resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
        except Exception:  # noqa: BLE001 - not listening yet
            if proc.poll() is not None or time.monotonic() > deadline:
                sys.exit("FAIL: LibreOffice did not start")
            time.sleep(0.5)


def stop_office(proc):
    """Ends the office this check started: the launcher and the office process it runs, which
    stay in the session (and so the process group) the launcher was started in. The office is
    given time to end after terminate(); what is left of the group then is killed."""
    def group_alive():
        proc.poll()  # reaps the launcher once it has ended, so it no longer counts
        try:
            os.killpg(proc.pid, 0)
            return True
        except ProcessLookupError:
            return False

    deadline = time.monotonic() + 30
    while group_alive() and time.monotonic() < deadline:
        time.sleep(0.2)
    try:
        os.killpg(proc.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    proc.wait()


def check_package(desktop, path, modules):
    label = os.path.basename(path)
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_blank", 0, (
        prop("Hidden", True), prop("ReadOnly", True), prop("MacroExecutionMode", 4), prop("FilterName", FILTER)))
    if doc is None:
        fail(f"{label}: LibreOffice did not open it")
        return
    try:
        libs = doc.BasicLibraries
        if not libs.hasByName("Vistaplex"):
            fail(f"{label}: no library Vistaplex (libraries: {libs.getElementNames()})")
            return
        libs.loadLibrary("Vistaplex")
        library = libs.getByName("Vistaplex")
        names = sorted(library.getElementNames())
        if names != sorted(modules):
            fail(f"{label}: modules {names}, expected {sorted(modules)}")
        for name, source in modules.items():
            if name not in names:
                continue
            got = imported_lines(name, library.getByName(name))
            if got is None:
                fail(f"{label}: {name} did not arrive as an imported VBA module")
            elif got != source_lines(source):
                fail(f"{label}: {name}'s text differs from its source")
        if compiles(doc, "VxBrokenControl", BROKEN):
            fail(f"{label}: a broken module compiled: this check cannot see compile errors")
        for i, (name, source) in enumerate(modules.items()):
            if not compiles(doc, f"VxCompile{i}", "\n".join(source_lines(source))):
                fail(f"{label}: {name} does not compile as VBA")
    finally:
        doc.close(True)


def main():
    build = os.path.abspath(sys.argv[1])
    module_paths = [p for p in open(os.path.join(build, "modules.txt")).read().split("\n") if p]
    modules = {os.path.splitext(os.path.basename(p))[0]: open(p, "rb").read() for p in module_paths}
    if not shutil.which("soffice"):
        sys.exit("FAIL: soffice is not installed (scripts/setup.sh installs libreoffice-impress-nogui)")
    with tempfile.TemporaryDirectory() as profile:
        pipe = f"vx_package_check_{os.getpid()}"
        proc = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
             f"-env:UserInstallation={uno.systemPathToFileUrl(profile)}", f"--accept=pipe,name={pipe};urp;"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        try:
            ctx = connect(pipe, proc)
            desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
            for package in ("Vistaplex.ppam", "Vistaplex.pptm"):
                check_package(desktop, os.path.join(build, package), modules)
            try:
                desktop.terminate()
            except Exception:  # noqa: BLE001 - the bridge closes as the office ends
                pass
        finally:
            stop_office(proc)
    if failures:
        sys.exit(1)
    print(f"2 packages opened by LibreOffice: {len(modules)} modules equal to their sources, each compiles")


if __name__ == "__main__":
    main()
