"""One harness for the page's tests, its benchmark and its screenshot: the
site on a local server, and a browser of any of the three engines, driven
alike. An engine that cannot do something names it in `cannot`, with the
reason in one line."""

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


def open_browser(engine, width, height, ratio, work):
    """A fresh browser of the engine, with no history, in a window of
    width x height at the device-pixel ratio; its profile under work."""
    return _engine(engine)(width, height, ratio, work)


__all__ = ["ENGINES", "LocalSite", "cannot", "open_browser"]
