// Touch on the canvas becomes what the mouse and the keyboard do there:
// one finger that moves drags as the left button does; a tap clicks (so a
// tap on a menu item chooses it) and a second tap soon after and near it
// clicks again where the first did, a double-click; a finger held still is
// Esc, the menu bar; two fingers pinch, a wheel notch at their midpoint
// each time their distance grows or shrinks by a notch's zoom. The page
// itself never scrolls or zooms under a finger on the canvas.
'use strict';

(() => {
  const kTapSlop = 10;           // CSS pixels a tap may wander
  const kLongPressMs = 600;
  const kDoubleTapMs = 400;      // inside the program's half-second double-click
  const kDoubleTapDistance = 30; // CSS pixels between the two taps
  const kNotchZoom = 1.25;       // the zoom of a wheel notch
  const canvas = Module.canvas;

  // What the fingers on the canvas are doing: null (none), 'pending' (one
  // finger down, not yet a drag or a long press), 'drag', 'pinch', or
  // 'spent' (a long press or a pinch, until every finger is lifted).
  let gesture = null;
  let lastTap = null;

  const point = (touch) => ({ x: touch.clientX, y: touch.clientY });
  const distance = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);
  const midpoint = (a, b) => ({ x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 });

  function cancelLongPress() {
    if (gesture?.timer) clearTimeout(gesture.timer);
  }

  function longPress() {
    gesture = { kind: 'spent' };
    lastTap = null;
    Module.sendKey('Escape');
  }

  function tap(at) {
    const now = performance.now();
    const second = lastTap && now - lastTap.at < kDoubleTapMs && distance(at, lastTap) < kDoubleTapDistance;
    const where = second ? lastTap : at;
    lastTap = second ? null : { ...at, at: now };
    Module.sendMouse('mousedown', where.x, where.y);
    Module.sendMouse('mouseup', where.x, where.y);
  }

  function startPinch(touches) {
    cancelLongPress();
    if (gesture?.kind === 'drag') Module.sendMouse('mouseup', gesture.last.x, gesture.last.y);
    lastTap = null;
    gesture = { kind: 'pinch', span: distance(point(touches[0]), point(touches[1])) };
  }

  function pinch(touches) {
    const a = point(touches[0]);
    const b = point(touches[1]);
    const notches = Math.trunc(Math.log(distance(a, b) / gesture.span) / Math.log(kNotchZoom));
    if (notches === 0) return;
    const at = midpoint(a, b);
    for (let i = 0; i < Math.abs(notches); ++i) Module.sendWheel(Math.sign(notches), at.x, at.y);
    gesture.span *= kNotchZoom ** notches;
  }

  function start(event) {
    event.preventDefault();
    const touches = event.touches;
    if (touches.length === 1 && !gesture) {
      const at = point(touches[0]);
      gesture = { kind: 'pending', start: at, timer: setTimeout(longPress, kLongPressMs) };
    } else if (touches.length === 2 && gesture?.kind !== 'spent') {
      startPinch(touches);
    }
  }

  function move(event) {
    event.preventDefault();
    if (!gesture) return;
    const touches = event.touches;
    if (gesture.kind === 'pinch' && touches.length >= 2) {
      pinch(touches);
      return;
    }
    const at = point(touches[0]);
    if (gesture.kind === 'pending' && distance(at, gesture.start) > kTapSlop) {
      cancelLongPress();
      Module.sendMouse('mousedown', gesture.start.x, gesture.start.y);
      gesture = { kind: 'drag', last: at };
    }
    if (gesture.kind === 'drag') {
      gesture.last = at;
      Module.sendMouse('mousemove', at.x, at.y);
    }
  }

  function end(event) {
    event.preventDefault();
    if (!gesture) return;
    if (gesture.kind === 'pending') {
      cancelLongPress();
      if (event.type === 'touchend') tap(gesture.start);
      gesture = null;
    } else if (gesture.kind === 'drag') {
      Module.sendMouse('mouseup', gesture.last.x, gesture.last.y);
      gesture = null;
    } else if (gesture.kind === 'pinch') {
      gesture = { kind: 'spent' };
    }
    if (event.touches.length === 0) gesture = null;
  }

  const active = { passive: false };
  canvas.addEventListener('touchstart', start, active);
  canvas.addEventListener('touchmove', move, active);
  canvas.addEventListener('touchend', end, active);
  canvas.addEventListener('touchcancel', end, active);
})();
