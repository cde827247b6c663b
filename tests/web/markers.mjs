// The light markers as the program's own light table places them, and the points of the back
// wall that no marker covers: a test that reads or drops onto the wall picks those, whatever
// lights the table starts with.
import { predict } from './pictures.mjs';

// The world-space centres of the markers shown now, from the running program.
export async function markerPlaces(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._litscene_marker_places())));
}

// Whether a marker's ball (with 3 pixels of its rim's blur) covers the pixel at, in the view
// (azimuth, elevation, distance).
export function markerCovers(markers, at, view = [0, 0.25, 0]) {
  return markers.some((m) => {
    const p = predict(view[0], view[1], view[2], m);
    return Math.hypot(p.column - at.column, p.row - at.row) <= p.radius + 3;
  });
}

// The pixel of the back wall point (x, y) in the start view, or, when a marker covers it, of
// the nearest point of a 0.5 grid over the wall above the objects (y from 2.5) that none
// covers.
export function freeWallPoint(markers, [x, y] = [1, 3]) {
  const candidates = [[x, y]];
  for (let gy = 2.5; gy <= 4.5; gy += 0.5)
    for (let gx = -4.5; gx <= 4.5; gx += 0.5) candidates.push([gx, gy]);
  candidates.sort((a, b) => Math.hypot(a[0] - x, a[1] - y) - Math.hypot(b[0] - x, b[1] - y));
  for (const [cx, cy] of candidates) {
    const at = predict(0, 0.25, 0, [cx, cy, -5]);
    if (!markerCovers(markers, at)) return at;
  }
  throw new Error('every point of the wall is behind a marker');
}
