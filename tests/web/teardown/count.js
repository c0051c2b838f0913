// Written down before the program starts: every listener added to the
// window, the document or a media query and not removed since, and every
// resize observer that observes and has not been disconnected.
(function () {
  'use strict';
  var listeners = [];
  var observers = [];
  var watched = function (target) {
    return target === window || target === document || target instanceof MediaQueryList;
  };
  var add = EventTarget.prototype.addEventListener;
  var remove = EventTarget.prototype.removeEventListener;
  EventTarget.prototype.addEventListener = function (type, listener, options) {
    if (watched(this)) listeners.push({target: this, type: type, listener: listener});
    return add.call(this, type, listener, options);
  };
  EventTarget.prototype.removeEventListener = function (type, listener, options) {
    var target = this;
    listeners = listeners.filter(function (l) {
      return !(l.target === target && l.type === type && l.listener === listener);
    });
    return remove.call(this, type, listener, options);
  };
  var Observer = window.ResizeObserver;
  window.ResizeObserver = function (callback) {
    var made = new Observer(callback);
    var observe = made.observe, disconnect = made.disconnect;
    made.observe = function () {
      if (observers.indexOf(made) < 0) observers.push(made);
      return observe.apply(made, arguments);
    };
    made.disconnect = function () {
      observers = observers.filter(function (o) { return o !== made; });
      return disconnect.apply(made, arguments);
    };
    return made;
  };
  window.frustumLeft = function () {
    return {
      listeners: listeners.map(function (l) { return l.type; }).sort().join(' '),
      observers: observers.length,
      forms: document.querySelectorAll('.form').length,
    };
  };
  var script = document.createElement('script');
  script.src = 'frustum.js';
  document.head.appendChild(script);
})();
