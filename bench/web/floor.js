// The floor of a press in the page: the same form, a canvas in device
// pixels that only fills itself white, and the same button, whose click
// asks for one repaint at the next frame. Its first fill, as soon as the
// canvas has its size, sets the mark the program sets at its first picture:
// the floor of the time to the first picture. Its files come from a worker
// of the same kind as the program's (written beside it by web_press.py), so
// that a visit after the first meets the same worker in both pages.
(function () {
  'use strict';
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('floor-sw.js');
  var form = document.createElement('div');
  form.className = 'form';
  form.style.width = '360px';
  form.style.height = '400px';
  var canvas = document.createElement('canvas');
  var button = document.createElement('button');
  button.type = 'button';
  button.textContent = 'Rotate';
  form.appendChild(canvas);
  form.appendChild(button);
  document.body.appendChild(form);
  var asked = false, first = true;
  var paint = function () {
    asked = false;
    var context = canvas.getContext('2d');
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, canvas.width, canvas.height);
  };
  var place = function () {
    var w = form.clientWidth, h = form.clientHeight, r = window.devicePixelRatio || 1;
    canvas.style.left = canvas.style.top = button.style.left = '0px';
    canvas.width = Math.floor(w * r + 0.5);
    canvas.height = Math.floor(Math.max(0, h - 40) * r + 0.5);
    canvas.style.width = canvas.width / r + 'px';
    canvas.style.height = canvas.height / r + 'px';
    button.style.top = '360px';
    button.style.width = w + 'px';
    button.style.height = Math.max(0, h - 360) + 'px';
    if (first) {
      first = false;
      paint();
      performance.mark('first-picture');
    }
  };
  new ResizeObserver(place).observe(form);
  button.addEventListener('click', function () {
    if (asked) return;
    asked = true;
    requestAnimationFrame(paint);
  });
  button.focus();
})();
