// The bar of on-screen keys, for a page without a keyboard: each button
// types its key into the program, and the typing key opens the device's
// own keyboard, whose letters reach the program as keys. The bar shows on
// a touch screen, and anywhere with the Keys button.
'use strict';

(() => {
  const bar = document.getElementById('key-bar');
  const toggle = document.getElementById('show-keys');
  const typing = document.getElementById('typing');

  function show(shown) {
    bar.hidden = !shown;
    toggle.setAttribute('aria-pressed', String(shown));
  }

  show(window.matchMedia('(any-pointer: coarse)').matches || navigator.maxTouchPoints > 0);
  toggle.addEventListener('click', () => show(bar.hidden));

  // A press on a key keeps the focus where it was (the canvas, or the
  // typing field with the device's keyboard open).
  bar.addEventListener('pointerdown', (event) => {
    if (event.target.closest('button[data-key]')) event.preventDefault();
  });
  bar.addEventListener('click', (event) => {
    const key = event.target.closest('button[data-key]');
    if (key) Module.sendKey(key.dataset.key);
  });

  document.getElementById('type-keys').addEventListener('click', () => typing.focus());

  // Keys with a name (Enter, Backspace, the arrows) arrive as key events;
  // letters from a phone's keyboard often arrive only as text put in the
  // field, which is sent on and taken out again. Tab leaves the field.
  typing.addEventListener('keydown', (event) => {
    if (event.isComposing || event.key === 'Unidentified' || event.key === 'Process') return;
    if (event.key === 'Tab' || event.ctrlKey || event.metaKey || event.altKey) return;
    event.preventDefault();
    Module.sendKey(event.key, event.code);
  });
  function sendTyped() {
    const text = typing.value;
    typing.value = '';
    for (const c of text) Module.sendKey(c, '');
  }
  typing.addEventListener('input', (event) => {
    if (!event.isComposing) sendTyped();
  });
  typing.addEventListener('compositionend', sendTyped);
})();
