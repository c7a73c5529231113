// The page around the program: the canvas it draws on (its right-click
// the program's too), the full-screen switch, the reset of the stored
// settings, the line for messages, and what is shown when the program ends.
// kestran.js finds this object as its Module.
'use strict';

var Module = (() => {
  const screenBox = document.getElementById('screen-box');
  const canvas = document.getElementById('screen');
  const message = document.getElementById('message');

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (screenBox.requestFullscreen) screenBox.requestFullscreen();
  }

  // Right-click is the program's Esc, so the page's own menu stays away.
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  const button = document.getElementById('full-screen');
  button.addEventListener('click', () => {
    toggleFullScreen();
    button.blur();  // keys go to the program, not to the button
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

  return {
    canvas,
    toggleFullScreen,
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
