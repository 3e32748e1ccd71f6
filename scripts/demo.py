#!/usr/bin/env python3
"""The demo's scenario: the real programs and the real library, through the stand-in host, on
the virtual three-monitor desktop. Run by ./demo.sh after the environment is up."""
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = Path(os.environ.get("VX_BUILD_ROOT", ROOT / "build"))
BIN64 = BUILD / "win64" / "bin"
WINE64 = os.environ.get("VX_WINE64", "/usr/lib/wine/wine64")
WINE32 = os.environ.get("VX_WINE32", "/usr/lib/wine/wine")
PROGRAMS = Path(os.environ.get("VX_PROGRAMS_DIR", BIN64))
PROGRAM_WINE = WINE32 if PROGRAMS != BIN64 else WINE64
DISPLAY = os.environ.get("DISPLAY", ":77")
OUT = BUILD / "demo"
SETTINGS_KEY = r"HKCU\Software\Lumenwald\VistaplexStandIn"


def windows_path(path: Path) -> str:
    return "Z:" + str(path).replace("/", "\\")


def wine(exe: Path, *args: str, wine_binary: str = WINE64, timeout: int = 90, background: bool = False):
    command = [wine_binary, str(exe), *args]
    if background:
        return subprocess.Popen(command, cwd=OUT, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return subprocess.run(command, cwd=OUT, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=timeout).returncode


def reg_set(name: str, kind: str, value: str):
    subprocess.run([WINE64, "reg", "add", SETTINGS_KEY, "/v", name, "/t", kind, "/d", value, "/f"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)


# This PC's browser for http addresses in the demo's Wine prefix: the ribbon's Control panel has the
# remote control open its page there, and the demo opens what it was given in headless Chromium.
HTTP_OPEN_KEY = r"HKCR\http\shell\open\command"


def http_open_command():
    query = subprocess.run([WINE64, "reg", "query", HTTP_OPEN_KEY, "/ve"], capture_output=True, text=True)
    for line in query.stdout.splitlines():
        if "REG_SZ" in line:
            return line.split("REG_SZ", 1)[1].strip()
    return None


def set_http_open_command(command: str):
    subprocess.run([WINE64, "reg", "add", HTTP_OPEN_KEY, "/ve", "/t", "REG_SZ", "/d", command, "/f"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)


def reg_delete(name: str):
    subprocess.run([WINE64, "reg", "delete", SETTINGS_KEY, "/v", name, "/f"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Journal:
    def __init__(self, path: Path):
        self.path = path
        self.offset = 0

    def new_lines(self):
        if not self.path.exists():
            return []
        data = self.path.read_bytes()
        fresh = data[self.offset:]
        self.offset = len(data)
        return [line.split("\t") for line in fresh.decode("utf-8", "replace").splitlines() if line]


def parse_fields(text: str):
    """key=value pairs of a status line; values may be quoted."""
    fields, key, i = {}, "", 0
    while i < len(text):
        j = text.find("=", i)
        if j < 0:
            break
        key = text[i:j].strip()
        if text[j + 1:j + 2] == '"':
            k = j + 2
            value = ""
            while k < len(text) and text[k] != '"':
                if text[k] == "\\" and k + 1 < len(text):
                    k += 1
                value += text[k]
                k += 1
            i = k + 1
        else:
            k = text.find(" ", j + 1)
            k = len(text) if k < 0 else k
            value = text[j + 1:k]
            i = k
        fields[key] = value
        while i < len(text) and text[i] == " ":
            i += 1
    return fields


class Demo:
    def __init__(self):
        OUT.mkdir(parents=True, exist_ok=True)
        for old in list(OUT.glob("step-*.png")) + [OUT / "contact-sheet.png"]:
            old.unlink(missing_ok=True)
        self.journal_path = OUT / "journal.txt"
        if self.journal_path.exists():
            self.journal_path.unlink()
        self.journal = Journal(self.journal_path)
        self.step_number = 0
        self.failures = []
        self.shots = []
        self.host = BIN64 / "VistaplexHost.exe"

    # --- the host -------------------------------------------------------------------------
    def status(self):
        wine(self.host, "/status", timeout=60)
        time.sleep(0.3)
        lines = self.journal.new_lines()
        shows, windows, tickers, session = {}, [], [], ""
        for fields in lines:
            if fields[0] != "status" or len(fields) < 2:
                continue
            text = " ".join(fields[1:])
            kind, _, rest = text.partition(" ")
            if kind == "session":
                session = text
            elif kind == "show":
                f = parse_fields(rest)
                shows[f.get("row")] = f
            elif kind == "window":
                windows.append(parse_fields(rest))
            elif kind == "ticker":
                tickers.append(parse_fields(rest))
        return session, shows, windows, tickers

    def describe_monitors(self, shows, windows, tickers):
        out = []
        for w in sorted(windows, key=lambda w: (w.get("monitor", ""), w.get("row", ""))):
            show = shows.get(w.get("row"), {})
            mode = show.get("mode", "?")
            what = f'"{show.get("title", "?")}" slide {show.get("slide", "?")} of {show.get("slides", "?")}'
            if mode != "normal":
                what += f" ({mode})"
            out.append(f"    monitor {w.get('monitor')}: row {w.get('row')} {what}, window at {w.get('bounds')}, "
                       f"focus messages seen: activate={w.get('activate')} setfocus={w.get('setfocus')} "
                       f"killfocus={w.get('killfocus')}")
        for t in tickers:
            out.append(f"    ticker: \"{Path(t.get('file', '')).name}\" at {t.get('bounds')}")
        return out or ["    (no show running)"]

    # --- steps ----------------------------------------------------------------------------
    def step(self, title, commands, check=None, during=None, action=None):
        """Runs the commands (and then `action`, which returns a problem or None), then reports
        what the host was asked and what every monitor shows, and takes a screenshot."""
        self.step_number += 1
        print(f"\n[{self.step_number:02d}] {title}")
        self.journal.new_lines()
        for program, args in commands:
            shown = " ".join(f'"{a}"' if " " in a else a for a in args)
            print(f"  $ {program} {shown}")
            ours = program in ("VistaplexHost", "PresenterTour")
            exe = BIN64 / f"{program}.exe" if ours else PROGRAMS / f"{program}.exe"
            wine_binary = WINE64 if ours else PROGRAM_WINE
            if during:
                process = wine(exe, *args, wine_binary=wine_binary, background=True)
                during()
                code = process.wait(timeout=90)
            else:
                code = wine(exe, *args, wine_binary=wine_binary)
            if code != 0:
                self.failures.append(f"step {self.step_number}: {program} exited with {code}")
                print(f"    exit code {code}  <-- unexpected")
        if action:
            problem = action()
            if problem:
                self.failures.append(f"step {self.step_number}: {problem}")
                print(f"    {problem}  <-- unexpected")
        time.sleep(0.8)
        asked = [f for f in self.journal.new_lines() if f[0] in ("call", "addin", "ribbon", "fail")]
        for fields in asked:
            if fields[0] == "call" and fields[1] not in ("Run",):
                continue
            print("    host: " + " ".join(fields[1:]))
        session, shows, windows, tickers = self.status()
        print("    " + (session or "session ?"))
        for line in self.describe_monitors(shows, windows, tickers):
            print(line)
        shot = self.screenshot(title)
        problem = check(shows, windows, tickers, session, asked) if check else None
        if problem:
            self.failures.append(f"step {self.step_number} ({title}): {problem}")
            print(f"    CHECK FAILED: {problem}")
        else:
            print(f"    ok  (screenshot {shot.name})")
        return shows, windows

    def screenshot(self, title, during=False):
        shot = OUT / f"step-{self.step_number:02d}{'-during' if during else ''}.png"
        subprocess.run(["import", "-display", DISPLAY, "-window", "root", str(shot)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.shots.append((shot, f"{self.step_number:02d} {title}"))
        return shot

    def beside_last_shot(self, picture: Path):
        """Puts `picture` (scaled to the screen's height) to the right of the last screenshot."""
        shot = self.shots[-1][0]
        subprocess.run(["convert", str(shot), "(", str(picture), "-resize", "x1024", ")", "-background", "#dddddd",
                        "-gravity", "center", "+append", str(shot)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def contact_sheet(self):
        sheet = OUT / "contact-sheet.png"
        args = ["montage"]
        for shot, label in self.shots:
            args += ["-label", label, str(shot)]
        args += ["-tile", "3x", "-geometry", "620x205+6+6", "-font", "Liberation-Sans", "-pointsize", "14", "-background", "#dddddd", str(sheet)]
        subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return sheet


# --- checks --------------------------------------------------------------------------------
def expect_show(row, **want):
    def check(shows, windows, tickers, session, asked):
        show = shows.get(str(row))
        if not show:
            return f"no show at row {row}"
        for key, value in want.items():
            if show.get(key) != str(value):
                return f"row {row}: {key} is {show.get(key)}, expected {value}"
        return None
    return check


def all_of(*checks):
    def check(*args):
        for c in checks:
            problem = c(*args)
            if problem:
                return problem
        return None
    return check


def expect_windows(row, bounds):
    def check(shows, windows, tickers, session, asked):
        have = sorted(w.get("bounds") for w in windows if w.get("row") == str(row))
        if have != sorted(bounds):
            return f"row {row} windows at {have}, expected {sorted(bounds)}"
        return None
    return check


def expect_no_show(shows, windows, tickers, session, asked):
    if shows or windows or tickers:
        return "shows are still running"
    if "closed" not in session:
        return f"session not closed: {session}"
    return None


def expect_ticker(bounds_prefix):
    def check(shows, windows, tickers, session, asked):
        if not any(t.get("bounds", "").startswith(bounds_prefix) for t in tickers):
            return f"no ticker on the monitor at {bounds_prefix}"
        return None
    return check


def expect_journal(text):
    def check(shows, windows, tickers, session, asked):
        if not any(text in "\t".join(f) for f in asked):
            return f"the host was not asked for {text}"
        return None
    return check


def guide_pictures(sheet, phone, presenter_mode, map_shot, dialog_box):
    """The user guide's and the README's pictures, made from this run's screenshots so that they
    show the programs as they are: the contact sheet, the phone's page and presenter mode, and
    the Start shows dialog with its monitor map (cut from the screenshot taken while it was open)."""
    docs = ROOT / "docs"
    for made, name in ((sheet, "demo-contact-sheet.png"), (phone, "remote-phone.png"),
                       (presenter_mode, "remote-presenter.png")):
        if made.exists():
            shutil.copyfile(made, docs / name)
    if map_shot and map_shot.exists() and dialog_box.exists():
        left, top, width, height = (int(v) for v in dialog_box.read_text().split())
        # The screenshot starts at the virtual desktop's left edge, monitor 2's, at -1024.
        subprocess.run(["convert", str(map_shot), "-crop", f"{width}x{height}+{left + 1024}+{top}", "+repage",
                        str(docs / "start-shows-map.png")], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    demo = Demo()
    files = OUT / "presentations"
    files.mkdir(exist_ok=True)
    for name in ("Quarterly Results.ppt", "Product Roadmap.ppt", "Video Wall.ppt"):
        (files / name).write_bytes(b"stand-in presentation\n")
    (files / "Newsroom.txt").write_text("Markets open higher\nNew office opens in Lyon\nSnow expected tonight\n")
    (files / "Evening.vxs").write_text(
        "# two shows started from one session file\n"
        "show|Quarterly Results.ppt|1|1\n"
        "show|Product Roadmap.ppt|2|2\n")

    print("Vistaplex demo: three monitors (1: 0,0 1280x1024 primary; 2: -1024,0 1024x768; 3: 1280,0 800x600)")
    print(f"programs: {PROGRAMS}  host and library: {BIN64}")
    wine(demo.host, "/stop", timeout=60)
    wine(demo.host, "/regserver")
    reg_set("Journal", "REG_SZ", windows_path(demo.journal_path))
    reg_set("Version", "REG_SZ", "16.0")
    reg_set("AddInLoaded", "REG_DWORD", "1")
    reg_delete("RunFailure")
    host = wine(demo.host, "/automation", background=True)
    time.sleep(3)

    p = lambda name: str(files / name)
    m1, m2, m3 = "0,0,1280x1024", "-1024,0,1024x768", "1280,0,800x600"
    phone, presenter_mode = OUT / "remote-phone.png", OUT / "remote-presenter.png"
    dialog_box, map_shot = OUT / "start-shows-box.txt", None
    try:
        demo.step("Monitor numbers shown on every monitor for 4 seconds",
                  [("PresenterTour", ["monitors", "4"])],
                  during=lambda: (time.sleep(2.5), demo.screenshot("monitor numbers", during=True)))
        demo.step("A presentation on monitor 1",
                  [("LaunchVistaplex", [p("Quarterly Results.ppt"), "-m1", "-c1"])],
                  check=all_of(expect_show(1, slide=1, mode="normal"), expect_windows(1, [m1])))
        demo.step("A second presentation spanning monitors 2 and 3",
                  [("LaunchVistaplex", [p("Product Roadmap.ppt"), "-m2", "-c2"])],
                  check=all_of(expect_show(2, slide=1), expect_windows(2, [m2, m3])))
        demo.step("Next slide twice on row 1, slide 5 on row 2",
                  [("VistaplexControl", ["next", "1"]), ("VistaplexControl", ["next", "1"]),
                   ("VistaplexControl", ["slideindex", "2", "5"])],
                  check=all_of(expect_show(1, slide=3), expect_show(2, slide=5)))
        demo.step("Row 1 black, row 2 white",
                  [("VistaplexControl", ["black", "1"]), ("VistaplexControl", ["white", "2"])],
                  check=all_of(expect_show(1, mode="black"), expect_show(2, mode="white")))
        demo.step("Both back to normal, then row 2 paused",
                  [("VistaplexControl", ["normal", "1"]), ("VistaplexControl", ["normal", "2"]),
                   ("VistaplexControl", ["pause", "2"])],
                  check=all_of(expect_show(1, mode="normal"), expect_show(2, mode="paused")))
        demo.step("Row 2 resumed; previous and last slides",
                  [("VistaplexControl", ["resume", "2"]), ("VistaplexControl", ["previous", "1"]),
                   ("VistaplexControl", ["last", "2"])],
                  check=all_of(expect_show(2, mode="normal", slide=10), expect_show(1, slide=2)))
        phone.unlink(missing_ok=True)
        presenter_mode.unlink(missing_ok=True)

        def from_the_phone():
            print("  $ (browser) the remote control page in headless Chromium, 360 pixels wide")
            code = subprocess.run(["node", str(ROOT / "tests" / "browser" / "demo-phone.mjs"), str(phone),
                                   str(presenter_mode)],
                                  stdin=subprocess.DEVNULL, timeout=180).returncode
            if code != 0 or not phone.exists():
                return f"the remote control page did not run its commands (exit code {code})"
            return None
        demo.step("From a phone: the remote control page, Next on row 1 and slide 4 on row 2",
                  [], action=from_the_phone, check=all_of(expect_show(1, slide=3), expect_show(2, slide=4)))
        if phone.exists():
            demo.beside_last_shot(phone)

        def from_the_desk():
            print("  $ (Companion) the Vistaplex module run as Companion runs a connection")
            code = subprocess.run(["node", str(ROOT / "demo" / "companion-press.mjs")],
                                  stdin=subprocess.DEVNULL, timeout=180).returncode
            return None if code == 0 else f"the Companion button press or its feedback failed (exit code {code})"
        demo.step("From an AV desk: a Companion button press moves row 2, and its feedback comes back",
                  [], action=from_the_desk, check=expect_show(2, slide=5))
        _, before = demo.step("A ticker on monitor 1", [("LaunchCrawlmark", [p("Newsroom.txt"), "-m1"])],
                              check=expect_ticker("0,"))
        slide = OUT / "slide-preview.png"
        subprocess.run(["convert", str(demo.shots[-1][0]), "-crop", "1280x1024+1024+0", "+repage", str(slide)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def guard_holds(shows, windows, tickers, session, asked):
            counts = {w.get("hwnd"): (w.get("activate"), w.get("killfocus")) for w in before}
            if not any(w.get("hwnd") in counts for w in windows):
                return "the show windows are gone"
            for w in windows:
                if w.get("hwnd") in counts and counts[w.get("hwnd")] != (w.get("activate"), w.get("killfocus")):
                    return f"window {w.get('hwnd')} saw activation changes behind the guard"
            return None
        demo.step("Notes view with formatted notes, activated over the shows",
                  [("PresenterTour", ["notes", "-1000", "60", "640", "480", "4"])],
                  during=lambda: (time.sleep(2.5), demo.screenshot("notes view", during=True)), check=guard_holds)
        demo.step("Slide preview of row 1's slide on monitor 3, activated over the shows",
                  [("PresenterTour", ["preview", "1300", "60", "480", "420", windows_path(slide), "4"])],
                  during=lambda: (time.sleep(2.5), demo.screenshot("slide preview", during=True)), check=guard_holds)
        demo.step("The session ended", [("LaunchVistaplex", ["-e"])], check=expect_no_show)
        dialog_box.unlink(missing_ok=True)
        demo.step("Start shows... on the add-in's ribbon: two presentations typed, each placed by a click on the "
                  "monitor map (row 1 on monitor 3, row 2 on monitor 2), then Start",
                  [("PresenterTour", ["startshows", windows_path(files / "Quarterly Results.ppt"),
                                      windows_path(files / "Product Roadmap.ppt"), "6", windows_path(dialog_box)])],
                  during=lambda: (time.sleep(4.5), demo.screenshot("Start shows dialog and its monitor map", during=True)),
                  check=all_of(expect_windows(1, [m3]), expect_windows(2, [m2]),
                               expect_journal("OnStartShows")))
        map_shot = demo.shots[-2][0] if len(demo.shots) >= 2 else None
        demo.step("Presenter notes and slide preview on the ribbon for row 2: row 1 moves, row 2 does not, "
                  "and the views stay on row 2's first slide",
                  [("PresenterTour", ["ribbonrow", "OnPresenterNotes", "VistaplexPresenterNotes", "2"]),
                   ("PresenterTour", ["ribbon", "OnSlidePreview", "VistaplexSlidePreview"]),
                   ("VistaplexControl", ["next", "1"]), ("VistaplexControl", ["next", "1"])],
                  check=all_of(expect_show(1, slide=3), expect_show(2, slide=1),
                               expect_journal("OnPresenterNotes")))
        demo.step("Row 2 moves: the views follow it to its second slide",
                  [("VistaplexControl", ["next", "2"])], check=expect_show(2, slide=2))
        control_panel, opened = OUT / "control-panel.png", OUT / "opened-addresses.txt"
        control_panel.unlink(missing_ok=True)
        opened.unlink(missing_ok=True)
        browser_before = http_open_command()
        set_http_open_command(f'"{windows_path(BIN64 / "url_recorder.exe")}" "{windows_path(opened)}" "%1"')

        def control_panel_opened():
            print("  $ (browser) the address the remote control opened, in headless Chromium at a desktop's size")
            try:
                code = subprocess.run(["node", str(ROOT / "tests" / "browser" / "demo-control-panel.mjs"), str(opened),
                                       str(control_panel)], stdin=subprocess.DEVNULL, timeout=180).returncode
            finally:
                wine(BIN64 / "remote_window_tool.exe", "stop", "8780")
                if browser_before:
                    set_http_open_command(browser_before)
            if code != 0 or not control_panel.exists():
                return f"the control panel did not open paired (exit code {code})"
            return None
        demo.step("Control panel on the ribbon: the remote control starts and opens its page in this PC's browser, "
                  "paired by a one-time code",
                  [("PresenterTour", ["ribbon", "OnControlPanel", "VistaplexControlPanel"])],
                  action=control_panel_opened, check=expect_journal("OnControlPanel"))
        if control_panel.exists():
            demo.beside_last_shot(control_panel)
        demo.step("Notes and preview closed from the ribbon; the session ended",
                  [("PresenterTour", ["ribbon", "OnPresenterNotes", "VistaplexPresenterNotes"]),
                   ("PresenterTour", ["ribbon", "OnSlidePreview", "VistaplexSlidePreview"]),
                   ("LaunchVistaplex", ["-e"])], check=expect_no_show)
        demo.step("A tiled wall: one show across three monitors by one",
                  [("LaunchTiledWall", [p("Video Wall.ppt"), "-x3", "-y1"])],
                  check=all_of(expect_show(1, kind="tiledwall"), expect_windows(1, ["-1024,0,3104x1024"])))
        demo.step("The wall ended, then a saved session started from a session file",
                  [("LaunchVistaplex", ["-e"]), ("LaunchVistaplex", [p("Evening.vxs")])],
                  check=all_of(expect_windows(1, [m1]), expect_windows(2, [m2, m3])))
        demo.step("The session ended with LaunchVistaplex -e", [("LaunchVistaplex", ["-e"])], check=expect_no_show)
    finally:
        wine(demo.host, "/stop", timeout=60)
        try:
            host.wait(timeout=30)
        except subprocess.TimeoutExpired:
            host.kill()

    sheet = demo.contact_sheet()
    guide_pictures(sheet, phone, presenter_mode, map_shot, dialog_box)
    print(f"\nDemo output folder: {OUT}")
    print(f"  screenshots step-01.png .. step-{demo.step_number:02d}.png, contact sheet {sheet.name}, host journal journal.txt")
    if demo.failures:
        print("\nDEMO FAILED:")
        for failure in demo.failures:
            print("  " + failure)
        return 1
    print(f"\nAll {demo.step_number} steps did what they should.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
