// The page around the program: the canvas it draws on (its right-click
// the program's too), the full-screen switch, the reset of the stored
// settings, the line for messages, and what is shown when the program ends.
// kestran.js finds this object as its Module. The page's other scripts
// (layout.js, touch.js, key_bar.js, offline.js) reach the program through
// sendKey, sendMouse and sendWheel: the events the keyboard and the mouse
// would give, sent to the canvas, where the program listens.
'use strict';

var Module = (() => {
  const screenBox = document.getElementById('screen-box');
  const canvas = document.getElementById('screen');
  const message = document.getElementById('message');
  const button = document.getElementById('full-screen');

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (screenBox.requestFullscreen) screenBox.requestFullscreen();
  }

  // Right-click is the program's Esc, so the page's own menu stays away.
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // The program's keys go to it while the canvas has the focus, which a
  // press on the canvas gives it (the program takes the press as well).
  canvas.addEventListener('pointerdown', () => canvas.focus({ preventScroll: true }));

  button.addEventListener('click', () => {
    toggleFullScreen();
    canvas.focus({ preventScroll: true });  // the screen is what the button is for
  });

  // The program offers the reset once it runs; before that the browser's
  // store of the settings is dropped whole and the page starts again.
  document.getElementById('reset-settings').addEventListener('click', () => {
    if (Module.resetSettings) {
      Module.resetSettings();
      return;
    }
    const request = indexedDB.deleteDatabase('/stored');
    request.onsuccess = request.onerror = () => window.location.assign(window.location.pathname);
  });

  function sendKey(key, code = key) {
    canvas.dispatchEvent(new KeyboardEvent('keydown', { key, code, bubbles: true, cancelable: true }));
  }

  // A left-button event at a point of the page (the press on the canvas,
  // the moves and the release bubble to the window, as a hand's do).
  function sendMouse(type, clientX, clientY) {
    canvas.dispatchEvent(new MouseEvent(type, {
      clientX, clientY, button: 0, buttons: type === 'mouseup' ? 0 : 1, bubbles: true, cancelable: true,
    }));
  }

  // One notch of a mouse wheel at a point of the page, away from the user
  // for a positive count.
  function sendWheel(notches, clientX, clientY) {
    canvas.dispatchEvent(new WheelEvent('wheel', {
      deltaY: notches > 0 ? -100 : 100, deltaMode: 0, clientX, clientY, bubbles: true, cancelable: true,
    }));
  }

  canvas.focus({ preventScroll: true });

  return {
    canvas,
    toggleFullScreen,
    sendKey,
    sendMouse,
    sendWheel,
    // F6 on the canvas: Tab and Shift+Tab then go on from the page's first
    // control, the full-screen button.
    leaveScreen() { button.focus(); },
    showMessage(text) { message.textContent = text; },
    showEnd(text) {
      canvas.hidden = true;
      document.getElementById('end-text').textContent = text;
      const again = document.getElementById('start-again');
      again.href = window.location.pathname;
      document.getElementById('end').hidden = false;
      again.focus();  // Enter starts again
    },
    monitorRunDependencies(left) {
      if (left === 0) message.textContent = '';
    },
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
  };
})();
