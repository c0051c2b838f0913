#!/usr/bin/python3
"""What a screen reader sees of the program over AT-SPI, and what it can do.

Run under a private session bus (dbus-run-session) on an X server:

    accessibility_test.py CHECKER [RUNNER...] PROGRAM

FRUSTUM_E2E_SLOWER stretches the waits, for a program under an emulator.

Starts the program with accessibility on, finds it on the accessibility
bus, checks the roles, names and description of the window, the button and
the drawing area, presses the button three times through its action, and
checks the picture on the screen.
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

SLOWER = int(os.environ.get("FRUSTUM_E2E_SLOWER", "1"))


def fail(why):
    print(f"FAIL: {why}", file=sys.stderr)
    sys.exit(1)


def find_application(name, seconds=15):
    deadline = time.time() + seconds * SLOWER
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    yield node, depth
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child, depth + 1)


def main():
    checker, command = sys.argv[1], sys.argv[2:]
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    environment.pop("WAYLAND_DISPLAY", None)
    process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        app = find_application("frustum")
        if app is None:
            fail("the program did not appear on the accessibility bus")
        nodes = list(walk(app))
        for node, depth in nodes:
            print(f"{'  ' * depth}{node.getRoleName()} {node.name!r} {node.description!r}")

        # Roles by AT-SPI's value: the name a release gives a role is its
        # own wording ("push button" before AT-SPI 2.56, "button" since).
        def only(role, what):
            found = [node for node, _ in nodes if node.getRole() == role]
            if len(found) != 1:
                fail(f"wanted one {what}, found {len(found)}")
            return found[0]

        frame = only(pyatspi.ROLE_FRAME, "frame")
        if frame.name != "Form1":
            fail(f"the window is named {frame.name!r}, not 'Form1'")
        if any(node.getRole() == pyatspi.ROLE_FILLER for node, _ in nodes):
            fail("an unnamed filler stands in for a control")
        button = only(pyatspi.ROLE_PUSH_BUTTON, "push button")
        if button.name != "Rotate":
            fail(f"the button is named {button.name!r}")
        image = only(pyatspi.ROLE_IMAGE, "image")
        if not image.name or not image.description:
            fail("the drawing area has no name or no description")
        if image.name != "Wireframe frustum":
            fail(f"the drawing area is named {image.name!r}")

        action = button.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        print(f"the button's actions: {names}")
        press = next((index for index, name in enumerate(names) if name in ("Press", "press", "click")), None)
        if press is None:
            fail(f"the button has no press action among {names}")
        # Qt animates a click and takes presses that come sooner as one.
        for _ in range(3):
            action.doAction(press)
            time.sleep(0.4 * SLOWER)

        with tempfile.TemporaryDirectory() as work:
            shot = os.path.join(work, "shot.ppm")
            verdict = ""
            for _ in range(50 * SLOWER):
                subprocess.run(["import", "-window", "root", "-depth", "8", f"ppm:{shot}"], check=True)
                result = subprocess.run([checker, shot, "3", "360", "360", "360"], capture_output=True, text=True)
                verdict = result.stdout.strip()
                if result.returncode == 0:
                    break
                time.sleep(0.1)
            else:
                fail(verdict)
            print(verdict)
        # The description is static: the presses left it as it was.
        if image.description == "" or image.name != "Wireframe frustum":
            fail("the presses changed the drawing area's name or description")
        print("accessibility test passed")
    finally:
        process.terminate()
        process.wait(timeout=10 * SLOWER)


if __name__ == "__main__":
    main()
