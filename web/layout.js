// The canvas's size: the largest 4:3 box that fits the room the page
// leaves it, made a whole multiple of 640 x 480 device pixels when that
// keeps at least 85 % of the width, so every picture column is equally
// wide. window.kestranScale is the device pixels per picture column.
'use strict';

(() => {
  const kPictureWidth = 640;
  const kKeptShare = 0.85;
  const area = document.getElementById('screen-area');
  const canvas = Module.canvas;

  // The canvas width in device pixels for room of the given device pixels.
  function fittedWidth(roomWidth, roomHeight) {
    const width = Math.floor(Math.min(roomWidth, (roomHeight * 4) / 3));
    const whole = Math.floor(width / kPictureWidth) * kPictureWidth;
    return whole > 0 && whole >= kKeptShare * width ? whole : width;
  }

  // The room inside the area's padding, which leaves the focus ring room.
  function room() {
    const style = getComputedStyle(area);
    const across = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    const down = parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
    return { width: area.clientWidth - across, height: area.clientHeight - down };
  }

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const { width: roomWidth, height: roomHeight } = room();
    const width = fittedWidth(roomWidth * ratio, roomHeight * ratio);
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${Math.floor((width * 3) / 4) / ratio}px`;
    window.kestranScale = width / kPictureWidth;
  }

  new ResizeObserver(fit).observe(area);
  window.addEventListener('resize', fit);
  fit();
})();
