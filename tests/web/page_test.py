"""The page in one engine, as a person meets it: the site is served on the
loopback, pressed with the keyboard and the mouse, and its screenshots are
checked by the project's picture checker against the projection.

    page_test.py ENGINE CHECKER SITE PICTURES_DIR

ENGINE is chromium, firefox or webkit. Checks the title, the form's
background before the first press, the pictures after 1, 2, 30 and 31
presses, a change of the ratio, a resize by the form's lower-right corner
with the picture in every frame of it, device-pixel ratios of 0.25, 1/3,
0.5, 1.5 and 2, what a screen reader is told, the page's landmark and
description, the button's focus kept through a click on the drawing and
through the button hidden and shown again, but left to a Tab out of the
form, a console without errors or warnings (WebKitGTK's read outside its
driver, which gives none), a reload without a network, and the pictures of
two presses at each ratio against those kept in page_references.json. The
drawing area of each picture checked is written to PICTURES_DIR/ENGINE.json,
where the test of the three engines compares them.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import LocalSite, cannot, form_shown, open_browser  # noqa: E402
from harness.minibrowser import MiniBrowser, console_problems  # noqa: E402
from harness.picture import look  # noqa: E402

ENGINE, CHECKER, SITE, PICTURES = sys.argv[1:5]
WORK = tempfile.mkdtemp()
FAILED = []
SEEN = {}
BUTTON = ".form button"
# The ratios of a fresh page besides 1: zoomed out to a half, a third and a
# quarter, and a screen at 150 % and 200 %.
RATIOS = ("0.25", "0.3333333333333333", "0.5", "1.5", "2")


def fail(why):
    print("FAIL: %s: %s" % (ENGINE, why), file=sys.stderr)
    FAILED.append(why)


def left_out(browser, case):
    why = (browser.cannot if browser else cannot(ENGINE)).get(case)
    if why:
        print("left out in %s: %s: %s" % (ENGINE, case, why))
    return why is not None


def open_page(browser, address):
    browser.get(address)
    if form_shown(browser, focused=True):
        return True
    fail("the form did not show with its button focused")
    return False


def expect_picture(browser, presses, width, height, visible, ratio, what):
    """Waits, as a person would look, for the picture of the presses; a
    wrong one keeps its screenshot."""
    passed, verdict, digest, shot = look(browser, CHECKER, WORK, presses, width, height, visible, ratio)
    if passed:
        print("%s: %s: %s" % (ENGINE, what, verdict))
        if (width, height, visible) == (360, 360, 360):
            SEEN["%s presses at a ratio of %s" % (presses, ratio)] = digest
        return
    kept = "/tmp/frustum-page-%s-failure.png" % ENGINE
    shutil.copy(shot, kept)
    fail("%s: %s (screenshot kept as %s)" % (what, verdict, kept))


def button_face(browser):
    return browser.script(
        "var p = document.createElement('div'); p.style.backgroundColor = 'ButtonFace';"
        "document.body.appendChild(p); var c = getComputedStyle(p).backgroundColor; p.remove(); return c;")


def check_before_press(browser):
    face = button_face(browser)
    shot = os.path.join(WORK, "before.png")
    browser.screenshot(shot)
    seen = subprocess.run(["convert", shot, "-alpha", "off", "-crop", "1x1+100+100", "-depth", "8", "-format",
                           "rgb(%[fx:int(255*r)], %[fx:int(255*g)], %[fx:int(255*b)])", "info:"],
                          capture_output=True, text=True, check=True).stdout.strip()
    if seen != face:
        fail("before any press the drawing area shows %s, not the form's background %s" % (seen, face))
    else:
        print("%s: before any press: the form's background, %s" % (ENGINE, face))


def check_accessibility(browser):
    if left_out(browser, "accessibility"):
        return
    said = browser.accessibility()
    image = [s for s in said if s[0] in ("img", "image")]
    described = left_out(browser, "description") or (image and "square frustum" in (image[0][2] or ""))
    if not image or image[0][1] != "Wireframe frustum" or not described:
        fail("the drawing is not an image named 'Wireframe frustum' with its description: %r" % said)
    elif ("button", "Rotate") not in [(s[0], s[1]) for s in said]:
        fail("no button named 'Rotate' in %r" % said)
    elif "main" not in [s[0] for s in said]:
        fail("no main landmark in %r" % said)
    else:
        print("%s: a screen reader is told: %r and a button 'Rotate', in the main landmark" % (ENGINE, image[0]))


def check_landmark(browser):
    """The form is the page's main content, and the page says what it is."""
    inside, description = browser.script(
        "var d = document.querySelector('meta[name=\"description\"]');"
        "return [!!document.querySelector('main .form canvas') && !!document.querySelector('main .form button'),"
        " d ? d.content : null];")
    if not inside or not (description or "").strip():
        fail("the form is %sinside a main element, and the page's description is %r"
             % ("" if inside else "not ", description))
    else:
        print("%s: the form is the main content; the page describes itself as %r" % (ENGINE, description))


FOCUSED = "return document.activeElement === document.querySelector('.form button')"


def focus_astray(browser, seconds=2):
    """What holds the focus if the button has not got it within the time a
    person takes to press a key after the action; None where it has. Where
    it has not, the focus is put back by a script, so that the cases after
    it are seen on their own."""
    for _ in range(int(seconds * 10)):
        if browser.script(FOCUSED):
            return None
        time.sleep(0.1)
    holder = browser.script("var e = document.activeElement; return e ? e.id || e.tagName : 'nothing'")
    browser.script("document.querySelector('.form button').focus()")
    return holder


# The drawing area's height as the page has laid it out, two frames on.
BOX_HEIGHT = """return new Promise(function (done) { requestAnimationFrame(function () {
  requestAnimationFrame(function () {
    done(Math.round(document.querySelector('.form canvas').getBoundingClientRect().height)); }); }); });"""


def form_height(browser):
    return browser.script("return Math.round(document.querySelector('.form').getBoundingClientRect().height)")


def check_focus(browser, presses):
    """The button keeps the focus, as on the desktop: a click on the drawing
    leaves it there, and the button that shows again after the form was
    shrunk below its designed height gets it back. A Tab out of the form is
    left alone, and a Tab back in lands on the button. Space or Enter presses
    Rotate after each; gives the presses made."""
    browser.click(".form canvas")
    holder = focus_astray(browser)
    if holder:
        fail("a click on the drawing took the focus from the button to %s" % holder)
    else:
        print("%s: a click on the drawing leaves the focus on the button" % ENGINE)
    browser.key("Space")
    presses += 1
    expect_picture(browser, presses, 360, 360, 360, 1, "%d presses, Space after a click on the drawing" % presses)

    if not left_out(browser, "resize"):
        browser.drag(357, 397, [(0, -50), (0, -50)])
        hidden = False
        for _ in range(10):
            hidden = browser.script("return getComputedStyle(document.querySelector('.form button')).display"
                                    " === 'none'")
            if hidden:
                break
            time.sleep(0.1)
        shrunk = form_height(browser)
        browser.drag(357, 297, [(0, 50), (0, 50)])
        grown = form_height(browser)
        # The engine may lay out the drag's last move a frame or two later:
        # a person presses once the drawing is back at its full height.
        for _ in range(40):
            if browser.script(BOX_HEIGHT) == 360:
                break
        if shrunk != 300 or not hidden or grown != 400:
            fail("shrinking the form by its corner and growing it back gave heights %r and %r, the button %s"
                 % (shrunk, grown, "hidden" if hidden else "shown"))
        else:
            holder = focus_astray(browser)
            if holder:
                fail("the button that shows again after the form grew back to 400 pixels has no focus; %s has it"
                     % holder)
            else:
                print("%s: the button hidden at a height of 300 and shown again at 400 has the focus back" % ENGINE)
        browser.key("Enter")
        presses += 1
        expect_picture(browser, presses, 360, 360, 360, 1, "%d presses, Enter after the button showed again" % presses)

    # Beyond the form, as the browser's own controls are: a field of the
    # test's own after it in tab order.
    browser.script("var f = document.createElement('input'); f.id = 'beyond'; document.body.appendChild(f);")
    browser.key("Tab")
    time.sleep(1)
    beyond = browser.script("return document.activeElement && document.activeElement.id")
    browser.key("Shift+Tab")
    holder = focus_astray(browser)
    if beyond != "beyond":
        fail("a Tab out of the form left the focus on %r, not on what follows the form" % beyond)
    elif holder:
        fail("a Tab back into the form landed on %s, not on the button" % holder)
    else:
        print("%s: a Tab out of the form is left alone, and a Tab back in lands on the button" % ENGINE)
    browser.key("Space")
    presses += 1
    expect_picture(browser, presses, 360, 360, 360, 1, "%d presses, Space after a Tab back in" % presses)

    # A click on the drawing takes the form up again, as a click on a window
    # does, wherever the user had put the focus: in a field beyond the form,
    # or on the page beside it.
    browser.script("var b = document.createElement('div'); b.id = 'beside';"
                   " b.style.cssText = 'position: absolute; left: 420px; top: 40px; width: 100px; height: 100px';"
                   " document.body.appendChild(b);")
    for where, away in (("a field beyond the form", lambda: browser.key("Tab")),
                        ("the page beside the form", lambda: browser.click("#beside"))):
        away()
        time.sleep(0.5)
        if browser.script(FOCUSED):
            fail("the focus stayed on the button as the user moved it to %s" % where)
            continue
        browser.click(".form canvas")
        holder = focus_astray(browser)
        if holder:
            fail("a click on the drawing with the focus on %s left it on %s" % (where, holder))
        else:
            print("%s: a click on the drawing with the focus on %s gives it to the button" % (ENGINE, where))
        browser.key("Space")
        presses += 1
        expect_picture(browser, presses, 360, 360, 360, 1, "%d presses, Space after a click on the drawing with the"
                       " focus on %s" % (presses, where))
    browser.script("document.getElementById('beyond').remove(); document.getElementById('beside').remove()")
    return presses


def check_console(browser, when):
    """No error and no warning in the console."""
    if left_out(browser, "console"):
        return
    found = browser.console_problems()
    if found:
        fail("the console has errors or warnings %s: %r" % (when, found))


def check_resize(browser, presses):
    """Taller by more than wider, by the form's lower-right corner: the
    button covers the lower part of the drawing, the fit size is the new
    width."""
    if left_out(browser, "resize"):
        return
    # Every frame of the drag shows the picture: a ResizeObserver's callbacks
    # run after the frame's animation-frame callbacks, and this one after
    # the page's own, so it sees the canvas as that frame shows it.
    browser.script(FRAMES)
    browser.drag(357, 397, [(40, 60), (20, 40)])
    # The engine may lay out the drag's last move a frame or two later: the
    # box's size is taken once it holds over two frames, as a person sees it.
    size, before = None, []
    for _ in range(40):
        size = browser.script("return new Promise(function (done) { requestAnimationFrame(function () {"
                              " requestAnimationFrame(function () {"
                              " var r = document.querySelector('.form canvas').getBoundingClientRect();"
                              " done([Math.round(r.width), Math.round(r.height)]); }); }); });")
        if size == before:
            break
        before = size
    if size[0] <= 360 or size[1] <= size[0]:
        fail("dragging the corner gave a box of %r" % size)
        return
    frames = browser.script("return window.frustumFrames;")
    blank = [f for f in frames if f[4] == 0 or f[0:2] != f[2:4]]
    if len(frames) < 2 or blank:
        fail("of %d frames of the drag, %d show no picture at their size (box, canvas, black pixels): %r"
             % (len(frames), len(blank), blank[:3]))
    else:
        print("%s: each of %d frames of the drag shows the picture at its size" % (ENGINE, len(frames)))
    if not browser.script("return document.activeElement === document.querySelector('.form button')"):
        fail("dragging the corner took the focus from the button")
    browser.key("Space")
    expect_picture(browser, presses + 1, size[0], size[1], 360, 1,
                   "a press after resizing to a %d x %d box" % tuple(size))


# For each new size of the form: the drawing area's size in device pixels
# (the form less the button's 40 pixels below it), the canvas's, and how
# many of its pixels are black. The pixels are read from a copy on a canvas
# of the test's own, made for reading, since an engine warns of reads from
# a canvas that is not.
FRAMES = """
var form = document.querySelector('.form'), canvas = form.querySelector('canvas');
var copy = document.createElement('canvas').getContext('2d', {willReadFrequently: true});
window.frustumFrames = [];
new ResizeObserver(function (entries) {
  var r = entries[entries.length - 1].contentRect, ratio = window.devicePixelRatio, black = 0;
  if (canvas.width > 0 && canvas.height > 0) {
    copy.canvas.width = canvas.width;
    copy.canvas.height = canvas.height;
    copy.drawImage(canvas, 0, 0);
    var d = copy.getImageData(0, 0, canvas.width, canvas.height).data;
    for (var k = 0; k < d.length; k += 4) if (d[k] + d[k + 1] + d[k + 2] === 0 && d[k + 3] === 255) ++black;
  }
  window.frustumFrames.push([Math.round(r.width * ratio), Math.round((r.height - 40) * ratio), canvas.width,
                             canvas.height, black]);
}).observe(form);
"""


def check_offline(browser, site):
    """Once the service worker holds the site, the page loads and presses
    with the server gone."""
    browser.script("return navigator.serviceWorker.ready.then(function () { return true; });")
    browser.refresh()
    if not open_page(browser, site.address):
        return
    if not browser.script("return navigator.serviceWorker.controller !== null"):
        fail("the page is not served by its service worker on the second visit")
    site.stop()
    browser.refresh()
    if open_page(browser, site.address):
        browser.key("Space")
        expect_picture(browser, 1, 360, 360, 360, 1, "offline, 1 press after a reload")


def window_shot(browser):
    return subprocess.run(["import", "-window", browser.window, "rgb:-"], capture_output=True, check=True).stdout


def console_outside_driver():
    """WebKitGTK's console, which its driver does not give: the page in
    MiniBrowser as a person runs it, loaded, pressed, zoomed in and out,
    its window resized, and loaded again from its worker."""
    site = LocalSite(SITE)
    browser = MiniBrowser(site.address, WORK)
    lines = []
    try:
        site.quiet(2, needs="sw.js")
        before = window_shot(browser)
        browser.keys("space", "space")
        pressed = window_shot(browser) != before
        browser.keys("ctrl+KP_Add", "ctrl+KP_Subtract")
        browser.resize(700, 600)
        browser.keys("F5")
        site.quiet(2)
    finally:
        lines = browser.stop()
        site.stop()
    if not pressed:
        fail("in MiniBrowser outside the driver, Space changed nothing in the window")
    found = console_problems(lines)
    if found:
        fail("the console has errors or warnings in MiniBrowser outside the driver: %r" % found)
    else:
        print("%s: MiniBrowser's console holds no error or warning after a load, two presses, a zoom, a resize and a"
              " reload" % ENGINE)


def at_ratio_one():
    browser = open_browser(ENGINE, 900, 700, 1, WORK)
    site = LocalSite(SITE)
    try:
        if not open_page(browser, site.address):
            return
        if browser.title != "Form1":
            fail("the title is %r, not 'Form1'" % browser.title)
        check_before_press(browser)
        # Space, a click, Enter: each presses the button, which has the focus.
        browser.key("Space")
        expect_picture(browser, 1, 360, 360, 360, 1, "1 press (Space)")
        browser.click(BUTTON)
        expect_picture(browser, 2, 360, 360, 360, 1, "2 presses (a click)")
        browser.script("for (var k = 0; k < 28; ++k) document.querySelector('.form button').click();")
        expect_picture(browser, 30, 360, 360, 360, 1, "30 presses")
        browser.key("Enter")
        expect_picture(browser, 31, 360, 360, 360, 1, "31 presses (Enter)")

        # The ratio changes, as a zoom or a move to another screen changes
        # it: the canvas is drawn again in the new device pixels, no press.
        if not left_out(browser, "ratio"):
            browser.set_ratio(2)
            expect_picture(browser, 31, 360, 360, 360, 2, "31 presses, once the ratio is 2")
            backing = browser.script("return document.querySelector('.form canvas').width")
            if backing != 720:
                fail("at a ratio of 2 the canvas holds %r device pixels across, not 720" % backing)
            browser.set_ratio(None)
            expect_picture(browser, 31, 360, 360, 360, 1, "31 presses, back at a ratio of 1")

        check_accessibility(browser)
        check_landmark(browser)
        check_resize(browser, check_focus(browser, 31))
        check_console(browser, "at a ratio of 1")
        check_offline(browser, site)
    finally:
        browser.quit()
        site.stop()


def at_ratio(ratio):
    """The line rule at another ratio, nothing grey; the focus ring of a
    key press stays inside the button."""
    if float(ratio) != int(float(ratio)) and left_out(None, "fractional ratio"):
        return
    browser = open_browser(ENGINE, 900, 700, ratio, WORK)
    site = LocalSite(SITE)
    try:
        if not open_page(browser, site.address):
            return
        browser.key("Space")
        browser.key("Space")
        expect_picture(browser, 2, 360, 360, 360, ratio, "2 presses at a ratio of " + ratio)
        check_console(browser, "at a ratio of " + ratio)
    finally:
        browser.quit()
        site.stop()


def check_references():
    """The pictures of two presses at each ratio are the ones kept beside
    this test, bit for bit: zoomed out, a box of the designed 360 pixels,
    and at 1 and above the pictures of before."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "page_references.json")) as kept:
        references = json.load(kept)
    for case in sorted(references):
        if case not in SEEN:
            continue
        if SEEN[case] != references[case]:
            fail("%s: the picture %s is not the one kept, %s" % (case, SEEN[case][:12], references[case][:12]))
        else:
            print("%s: %s: the picture kept, %s" % (ENGINE, case, references[case][:12]))


def main():
    # No digests of an earlier run stand in for this one's.
    stale = os.path.join(PICTURES, ENGINE + ".json")
    if os.path.exists(stale):
        os.remove(stale)
    try:
        at_ratio_one()
        for ratio in RATIOS:
            at_ratio(ratio)
        if ENGINE == "webkit":
            console_outside_driver()
        check_references()
    except RuntimeError as failure:
        fail(str(failure).splitlines()[0])
    os.makedirs(PICTURES, exist_ok=True)
    with open(os.path.join(PICTURES, ENGINE + ".json"), "w") as out:
        json.dump(SEEN, out, indent=1, sort_keys=True)
    shutil.rmtree(WORK, ignore_errors=True)
    if FAILED:
        sys.exit(1)
    print("page test passed in " + ENGINE)


main()
