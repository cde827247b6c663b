// What the browser benchmarks share: the intervals between animation frames, their median,
// their range over rounds, and a setup link for a mesh resolution.

// The intervals between the animation frames the page is given in ms milliseconds (run in the
// page, with page.evaluate).
export const intervals = (ms) => new Promise((done) => {
  const t = [];
  let last = null;
  let first = null;
  const tick = (now) => {
    if (last !== null) t.push(now - last);
    if (first === null) first = now;
    last = now;
    if (now - first < ms) requestAnimationFrame(tick);
    else done(t);
  };
  requestAnimationFrame(tick);
});

export const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
};

export const setupLink = (resolution) =>
  '#setup=' + Buffer.from(JSON.stringify({ scene: { meshResolution: resolution } }),
                          'utf8').toString('base64url');

// "min-max" of values, to digits decimals.
export const range = (values, digits = 2) =>
  `${Math.min(...values).toFixed(digits)}-${Math.max(...values).toFixed(digits)}`;
