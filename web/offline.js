// Where the page comes from. Opened as a file, the browser will not let it
// fetch the program and its map files, so the page says how to serve it.
// Served, a service worker (service_worker.js) keeps those files, and the
// page starts without the network after the first visit; when a new build's
// worker has taken over, the page says that a reload brings the new version.
'use strict';

(() => {
  if (window.location.protocol === 'file:') {
    Module.showMessage('This page must be served, not opened as a file: run tools/serve-web ' +
                       'and open http://127.0.0.1:8000/');
    return;
  }
  if (!('serviceWorker' in navigator)) return;
  // The first worker takes over a page that has the files already; a later
  // one brings other files.
  let kept = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (kept) Module.showMessage('A new version of KESTRAN is in place: reload the page to use it');
    kept = true;
  });
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service_worker.js').catch((error) => {
      console.warn('KESTRAN: no service worker, so no start without the network:', error);
    });
  });
})();
