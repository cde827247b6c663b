// Picture comparisons and the camera's predictions for the browser tests.
import { readFileSync } from 'node:fs';
import { readPng } from './png.mjs';

export function loadPng(path) { return readPng(readFileSync(path)); }

// a against b outside mask (white: ignored). Each channel of a is compared with the closest
// value of b in the 3 x 3 pixels around it: SwiftShader and llvmpipe put some object edges
// and texel boundaries one pixel apart. Gives { max, mean, plainMean }.
export function compare(a, b, mask) {
  const { width, height } = a;
  let max = 0, sum = 0, plainSum = 0, n = 0;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const p = y * width + x;
      if (mask && mask.rgb[p * 3] > 127) continue;
      for (let c = 0; c < 3; ++c) {
        const v = a.rgb[p * 3 + c];
        let best = 255;
        for (let dy = -1; dy <= 1; ++dy) {
          for (let dx = -1; dx <= 1; ++dx) {
            const xx = x + dx, yy = y + dy;
            if (xx < 0 || yy < 0 || xx >= width || yy >= height) continue;
            best = Math.min(best, Math.abs(v - b.rgb[(yy * width + xx) * 3 + c]));
          }
        }
        max = Math.max(max, best);
        sum += best;
        plainSum += Math.abs(v - b.rgb[p * 3 + c]);
        ++n;
      }
    }
  }
  return { max, mean: sum / n, plainMean: plainSum / n };
}

export function pixel(image, x, y) {
  const p = (y * image.width + x) * 3;
  return [image.rgb[p], image.rgb[p + 1], image.rgb[p + 2]];
}

// Pixels in the box [x0, x1] x [y0, y1] whose channels differ by more than tolerance.
export function differingPixels(a, b, [x0, y0, x1, y1], tolerance) {
  let n = 0;
  for (let y = y0; y <= y1; ++y)
    for (let x = x0; x <= x1; ++x)
      if (pixel(a, x, y).some((v, c) => Math.abs(v - pixel(b, x, y)[c]) > tolerance)) ++n;
  return n;
}

// Pixels with every channel at most `level`.
export function darkFraction(image, level) {
  let n = 0;
  for (let p = 0; p < image.width * image.height; ++p)
    if (image.rgb[p * 3] <= level && image.rgb[p * 3 + 1] <= level && image.rgb[p * 3 + 2] <= level) ++n;
  return n / (image.width * image.height);
}

// Where a world point lands in an 800 x 600 picture, from the camera's definition: orbit
// about (0, 3.5, 0) by azimuth and elevation at 29 + distance, then the frustum whose
// half-extents at depth 20 are 8 x 6. { column, row (from the top), radius of a 0.2 ball }.
export function predict(azimuth, elevation, distance, [px, py, pz], width = 800, height = 600) {
  let x = px, y = py - 3.5, z = pz;
  const b = -azimuth;
  [x, z] = [x * Math.cos(b) + z * Math.sin(b), -x * Math.sin(b) + z * Math.cos(b)];
  const a = elevation;
  [y, z] = [y * Math.cos(a) - z * Math.sin(a), y * Math.sin(a) + z * Math.cos(a)];
  z -= 29 + distance;
  const ratio = (width * 6) / (height * 8);
  const halfWidth = ratio > 1 ? ratio * 8 : 8, halfHeight = ratio > 1 ? 6 : 6 / ratio;
  const depth = -z;
  const column = Math.floor(((20 * x) / (halfWidth * depth) + 1) * 0.5 * width);
  const rowUp = Math.floor(((20 * y) / (halfHeight * depth) + 1) * 0.5 * height);
  return { column, row: height - 1 - rowUp, radius: ((20 * 0.2) / (halfWidth * depth)) * 0.5 * width };
}
