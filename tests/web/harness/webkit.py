"""WebKitGTK's MiniBrowser through WebKitWebDriver, in a window on the X
server of DISPLAY. Its device-pixel ratio is the window's scale, set by
GDK_SCALE when it starts, so it is a whole number."""

import glob
import inspect
import os
import shutil

from selenium import webdriver
from selenium.webdriver.webkitgtk.options import Options
from selenium.webdriver.webkitgtk.service import Service

from .selenium_browser import SeleniumBrowser

# Debian's libwebkit2gtk-4.1-0 keeps it in the architecture's own folder.
MINIBROWSERS = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser"))


class WebKit(SeleniumBrowser):
    engine = "webkit"
    cannot = {
        "ratio": "WebKitGTK's driver cannot change the ratio: GDK_SCALE sets it once, when the browser starts",
        "fractional ratio": "GDK_SCALE, the only ratio WebKitGTK's driver can set, is a whole number",
        "description": "WebKitWebDriver gives an element's computed role and name, not its description",
        "console": "WebKitWebDriver gives no console log",
    }

    def __init__(self, width, height, ratio, work):
        if float(ratio) != int(float(ratio)):
            raise ValueError("WebKitGTK takes a whole ratio, not %s" % ratio)
        if not os.environ.get("DISPLAY"):
            raise RuntimeError("WebKitGTK's MiniBrowser needs an X server: DISPLAY is not set")
        if not MINIBROWSERS:
            raise RuntimeError("WebKitGTK's MiniBrowser is not installed (Debian's libwebkit2gtk-4.1-0)")
        options = Options()
        options.binary_location = MINIBROWSERS[0]
        options.add_argument("--automation")
        # The environment the driver starts the browser in.
        self._saved = {name: os.environ.get(name) for name in ("GDK_SCALE", "GDK_BACKEND", "XDG_CACHE_HOME",
                                                               "XDG_DATA_HOME")}
        os.environ.update(GDK_SCALE=str(int(float(ratio))), GDK_BACKEND="x11",
                          XDG_CACHE_HOME=os.path.join(work, "cache"), XDG_DATA_HOME=os.path.join(work, "data"))
        executable = shutil.which("WebKitWebDriver") or "/usr/bin/WebKitWebDriver"
        try:
            # Selenium 4.24 (Debian 13) takes the driver's program only as a
            # Service; Selenium 4.8 (Debian 12) takes no Service.
            if "service" in inspect.signature(webdriver.WebKitGTK.__init__).parameters:
                driver = webdriver.WebKitGTK(service=Service(executable), options=options)
            else:
                driver = webdriver.WebKitGTK(executable_path=executable, options=options)
        finally:
            for name, value in self._saved.items():
                if value is None:
                    os.environ.pop(name, None)
                else:
                    os.environ[name] = value
        super().__init__(driver)
        # The window's outer size: its web view is this less the toolbar.
        driver.set_window_size(width, height)

    def accessibility(self):
        """What the engine computes for the page's main landmark and each of the form's controls."""
        return [(e.aria_role, e.accessible_name, None)
                for e in self.driver.find_elements("css selector", "main, .form canvas, .form button")]
