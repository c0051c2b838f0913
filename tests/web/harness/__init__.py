"""One harness for the page's tests, its benchmark and its screenshot: the
site on a local server, and a browser of any of the three engines, driven
alike. An engine that cannot do something names it in `cannot`, with the
reason in one line."""

import time

from .site import LocalSite

ENGINES = ("chromium", "firefox", "webkit")


def _engine(engine):
    if engine == "chromium":
        from .chromium import Chromium
        return Chromium
    if engine == "firefox":
        from .firefox import Firefox
        return Firefox
    if engine == "webkit":
        from .webkit import WebKit
        return WebKit
    raise ValueError("no engine named %r: one of %s" % (engine, ", ".join(ENGINES)))


def cannot(engine):
    """What the engine's driver cannot do, each with its reason in one line."""
    return _engine(engine).cannot


_SHOWN = "return document.querySelector('.form canvas') !== null"
_FOCUSED = _SHOWN + " && document.activeElement !== null && document.activeElement.tagName === 'BUTTON'"


def form_shown(browser, focused, seconds=10):
    """Waits, as long as a person would, until the page shows its form, with
    its button holding the focus where `focused`; False if it never does."""
    for _ in range(int(seconds * 10)):
        if browser.script(_FOCUSED if focused else _SHOWN):
            return True
        time.sleep(0.1)
    return False


def open_browser(engine, width, height, ratio, work):
    """A fresh browser of the engine, with no history, in a window of
    width x height at the device-pixel ratio; its profile under work."""
    return _engine(engine)(width, height, ratio, work)


__all__ = ["ENGINES", "LocalSite", "cannot", "form_shown", "open_browser"]
