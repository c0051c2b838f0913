// The page's elements for the browser backend (ui/web/dom.h): made, placed,
// watched, and painted from the wasm's memory. Elements are named by small
// numbers; the C++ side keeps those.
mergeInto(LibraryManager.library, {
  $FrustumDom: {
    elements: [null],
    // The page's first picture: marked once, when the program's first paint
    // is on a canvas, so that a page's start can be timed to it.
    painted: function () {
      if (FrustumDom.shown) return;
      FrustumDom.shown = true;
      if (self.performance && performance.mark) performance.mark('first-picture');
    },
    // What frustum_dom_watch registered for each form, to be removed again.
    watches: {},
    add: function (element) {
      FrustumDom.elements.push(element);
      element.id = 'frustum-' + (FrustumDom.elements.length - 1);
      return FrustumDom.elements.length - 1;
    },
  },
  frustum_dom_form__deps: ['$FrustumDom'],
  frustum_dom_form: function () {
    var form = document.createElement('div');
    form.className = 'form';
    form.hidden = true;
    // The form is the page's main content, where the page has a place for it.
    (document.querySelector('main') || document.body).appendChild(form);
    return FrustumDom.add(form);
  },
  frustum_dom_button__deps: ['$FrustumDom'],
  frustum_dom_button: function (form, port) {
    var button = document.createElement('button');
    button.type = 'button';
    // A click, or Space or Enter on the focused button, which the browser
    // turns into a click. Nothing of the event is read: where it fell would
    // make the browser lay the page out there and then.
    button.frustumListener = function (event) {
      event.preventDefault();
      _frustum_web_button_pressed(port);
    };
    button.addEventListener('click', button.frustumListener);
    FrustumDom.elements[form].appendChild(button);
    return FrustumDom.add(button);
  },
  frustum_dom_canvas__deps: ['$FrustumDom'],
  frustum_dom_canvas: function (form, port) {
    var canvas = document.createElement('canvas');
    canvas.setAttribute('role', 'img');
    canvas.width = 0;
    canvas.height = 0;
    // A canvas whose pixels the browser let go (short of memory) comes back
    // blank: the port puts all of its picture again.
    canvas.frustumListener = function () {
      _frustum_web_canvas_restored(port);
    };
    canvas.addEventListener('contextrestored', canvas.frustumListener);
    FrustumDom.elements[form].appendChild(canvas);
    return FrustumDom.add(canvas);
  },
  // Positioned siblings without a z-index stack in the order of the
  // document: the last child lies on top.
  frustum_dom_raise__deps: ['$FrustumDom'],
  frustum_dom_raise: function (element) {
    var e = FrustumDom.elements[element];
    // Moving an element drops its focus: one already on top stays put.
    if (e.parentNode.lastElementChild !== e) e.parentNode.appendChild(e);
  },
  frustum_dom_can_draw: function () {
    try {
      return document.createElement('canvas').getContext('2d') ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },
  frustum_dom_remove__deps: ['$FrustumDom'],
  frustum_dom_remove: function (element) {
    var e = FrustumDom.elements[element];
    if (!e) return;
    // After this the port that the element reports to is gone.
    if (e.frustumListener) {
      e.removeEventListener(e.localName === 'button' ? 'click' : 'contextrestored', e.frustumListener);
      e.frustumListener = null;
    }
    if (e.parentNode) e.parentNode.removeChild(e);
    FrustumDom.elements[element] = null;
  },
  frustum_dom_place__deps: ['$FrustumDom'],
  frustum_dom_place: function (element, left, top, width, height) {
    var e = FrustumDom.elements[element], style = e.style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
    style.display = width > 0 && height > 0 ? '' : 'none';
    // A hidden control loses the focus now, in every engine alike, and its
    // form hears why (frustum_dom_watch).
    if (style.display && e === document.activeElement) e.blur();
  },
  frustum_dom_set_text__deps: ['$FrustumDom'],
  frustum_dom_set_text: function (element, text) {
    FrustumDom.elements[element].textContent = UTF8ToString(text);
  },
  frustum_dom_describe__deps: ['$FrustumDom'],
  frustum_dom_describe: function (element, name, description) {
    var e = FrustumDom.elements[element];
    e.setAttribute('aria-label', UTF8ToString(name));
    var text = UTF8ToString(description);
    if (!text) return;
    // The description is read from a text of its own, hidden: a screen
    // reader tells it with the element, not again as text of the page.
    var said = document.createElement('p');
    said.hidden = true;
    said.id = e.id + '-description';
    said.textContent = text;
    e.parentNode.appendChild(said);
    e.setAttribute('aria-describedby', said.id);
  },
  frustum_dom_set_title: function (title) {
    document.title = UTF8ToString(title);
  },
  frustum_dom_focus__deps: ['$FrustumDom'],
  frustum_dom_focus: function (element) {
    FrustumDom.elements[element].focus();
  },
  frustum_dom_show__deps: ['$FrustumDom'],
  frustum_dom_show: function (form, shown) {
    FrustumDom.elements[form].hidden = !shown;
  },
  frustum_dom_watch__deps: ['$FrustumDom'],
  frustum_dom_watch: function (form, port) {
    var element = FrustumDom.elements[form];
    // Everything registered here, for frustum_dom_unwatch.
    var watch = {colours: []};
    FrustumDom.watches[form] = watch;
    // The ratio changes with the browser's zoom and with a move to a screen
    // of another scale. Browsers tell of it by a change of the resolution's
    // media query, some only by a resize of the window: both are watched.
    var ratio = window.devicePixelRatio || 1;
    var check = function () {
      var now = window.devicePixelRatio || 1;
      if (now === ratio) return;
      ratio = now;
      _frustum_web_ratio_changed(port, now);
      watchRatio();
    };
    var watchRatio = function () {
      // The query of the old ratio is let go, or its change would still reach
      // a port that the form's teardown has freed.
      if (watch.ratio) watch.ratio.removeEventListener('change', check);
      watch.ratio = matchMedia('(resolution: ' + ratio + 'dppx)');
      watch.ratio.addEventListener('change', check, {once: true});
    };
    watch.check = check;
    watchRatio();
    window.addEventListener('resize', check);
    // The size in CSS pixels, which the layer rounds to whole logical
    // pixels: it stays what the page gave at every ratio. The device box is
    // watched too, where the browser can, so that a change of ratio alone
    // is seen here as well. The ratio is brought up to date first, so that
    // the layer places the controls by the ratio of this frame.
    var observer = new ResizeObserver(function (entries) {
      check();
      var box = entries[entries.length - 1].contentRect;
      _frustum_web_form_resized(port, box.width, box.height);
    });
    try {
      observer.observe(element, {box: 'device-pixel-content-box'});
    } catch (e) {
      observer.observe(element);
    }
    watch.observer = observer;
    // The focus leaving the form's controls, and why: a press on the form
    // (the drawing, the resize corner) where the engine moved it to the
    // page, the control that held it hidden, or the user's own doing. The
    // layer answers once the event is handled, if the form is still watched.
    // A press on the form while the focus is elsewhere, on the page beside
    // it or outside the page, takes the form up again, as a click on a
    // window does.
    var pressed = false;
    watch.mousedown = function () {
      pressed = true;
      var away = !element.contains(document.activeElement) || !document.hasFocus();
      setTimeout(function () {
        pressed = false;
        if (away && FrustumDom.watches[form] === watch) _frustum_web_focus_arrived(port);
      }, 0);
    };
    watch.focusout = function (event) {
      if (element.contains(event.relatedTarget)) return;
      var why = pressed ? 1 : event.target.style.display ? 2 : 0;
      setTimeout(function () {
        if (FrustumDom.watches[form] === watch) _frustum_web_focus_left(port, why);
      }, 0);
    };
    element.addEventListener('mousedown', watch.mousedown);
    element.addEventListener('focusout', watch.focusout);
    // Enter that no focused button took: the layer presses the default one.
    watch.keydown = function (event) {
      if (event.key === 'Enter' && !(event.target instanceof HTMLButtonElement)) {
        event.preventDefault();
        _frustum_web_return_pressed(port);
      }
    };
    document.addEventListener('keydown', watch.keydown);
    // The system's colours: a change of scheme, of contrast or of forced
    // colours.
    var colours = function () {
      _frustum_web_colours_changed(port);
    };
    ['(prefers-color-scheme: dark)', '(forced-colors: active)', '(prefers-contrast: more)'].forEach(function (query) {
      var list = matchMedia(query);
      list.addEventListener('change', colours);
      watch.colours.push(list);
    });
    watch.colours.handler = colours;
  },
  // Removes all that frustum_dom_watch registered for the form: after it,
  // nothing of the page calls the form's port.
  frustum_dom_unwatch__deps: ['$FrustumDom'],
  frustum_dom_unwatch: function (form) {
    var watch = FrustumDom.watches[form];
    if (!watch) return;
    delete FrustumDom.watches[form];
    watch.observer.disconnect();
    FrustumDom.elements[form].removeEventListener('mousedown', watch.mousedown);
    FrustumDom.elements[form].removeEventListener('focusout', watch.focusout);
    window.removeEventListener('resize', watch.check);
    watch.ratio.removeEventListener('change', watch.check);
    document.removeEventListener('keydown', watch.keydown);
    watch.colours.forEach(function (list) {
      list.removeEventListener('change', watch.colours.handler);
    });
  },
  frustum_dom_ratio: function () {
    return window.devicePixelRatio || 1;
  },
  frustum_dom_background: function () {
    var probe = document.createElement('div');
    probe.style.backgroundColor = 'ButtonFace';
    document.body.appendChild(probe);
    var parts = getComputedStyle(probe).backgroundColor.match(/\d+/g) || [240, 240, 240];
    document.body.removeChild(probe);
    return (parts[0] & 255) | ((parts[1] & 255) << 8) | ((parts[2] & 255) << 16);
  },
  frustum_dom_canvas_size__deps: ['$FrustumDom'],
  frustum_dom_canvas_size: function (canvas, width, height, cssWidth, cssHeight) {
    var c = FrustumDom.elements[canvas];
    // Setting a canvas's size, even to the same, clears it.
    if (c.width !== width) c.width = width;
    if (c.height !== height) c.height = height;
    c.style.width = cssWidth + 'px';
    c.style.height = cssHeight + 'px';
  },
  frustum_dom_fill__deps: ['$FrustumDom'],
  frustum_dom_fill: function (canvas, color, left, top, right, bottom) {
    var context = FrustumDom.elements[canvas].getContext('2d');
    context.fillStyle = 'rgb(' + (color & 255) + ',' + ((color >> 8) & 255) + ',' + ((color >> 16) & 255) + ')';
    context.fillRect(left, top, right - left, bottom - top);
    FrustumDom.painted();
  },
  // Whether the engine copies the whole canvas before a put of a part of
  // it: Firefox's does (Gecko's token stands in its user agent; other
  // engines only say "like Gecko"). There a fill of the whole canvas and a
  // put of the part drawn cost less than the put of what changed; elsewhere
  // the fill costs more than it spares.
  frustum_dom_put_copies_canvas: function () {
    return typeof navigator !== 'undefined' && /\bGecko\/\d/.test(navigator.userAgent) ? 1 : 0;
  },
  frustum_dom_put__deps: ['$FrustumDom'],
  frustum_dom_put: function (canvas, pixels, width, height, area) {
    if (width <= 0 || height <= 0) return;
    var c = FrustumDom.elements[canvas];
    // The canvas's context, and an image over the buffer in the wasm's
    // memory, are kept from one put to the next: making either costs more
    // than many a put. A memory that grew has a new buffer.
    var kept = c.frustumPut;
    if (!kept || kept.image.data.buffer !== HEAPU8.buffer || kept.pixels !== pixels || kept.image.width !== width ||
        kept.image.height !== height) {
      kept = c.frustumPut = {
        context: c.getContext('2d'),
        image: new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height),
        pixels: pixels,
      };
    }
    // The area is four ints: left, top, right, bottom.
    var at = area >> 2;
    var left = HEAP32[at], top = HEAP32[at + 1];
    kept.context.putImageData(kept.image, 0, 0, left, top, HEAP32[at + 2] - left, HEAP32[at + 3] - top);
    FrustumDom.painted();
  },
  // The page's one failure line is the starting script's, with its one
  // rule: the first said stays. A page without that script has the console.
  frustum_dom_fail: function (line) {
    var text = UTF8ToString(line);
    console.error(text);
    if (typeof frustumSay === 'function') frustumSay(text);
  },
});
