// What the city screen of a new game looks like, in checks that hold however it is drawn (the
// browser's canvas or the desktop's renderer) and at any size: the first line's loop over the
// ground, the harbour's water below it, the upgrade buttons along the bottom, many colours.
// Regions are fractions of the 9:16 screen, read off the desktop game's city screen; on a taller
// screen (to 9:21) the city keeps to the middle and the upgrade bar to the bottom, and so do they.
import {distinctColours, parseHex, shareNear, shareWhere} from './png.mjs';

const LOOP_AREA = [0.2, 0.15, 0.85, 0.7];
const WATER_BAND = [0.25, 0.74, 0.95, 0.86];
const UPGRADE_BAR = [0, 0.86, 1, 1];

// The height of the game's screen for the image's shape, in 9:16 screens.
const tallness = (image) =>
    Math.min(Math.max((image.height * 9) / (image.width * 16), 1), 21 / 16);
// A region of the 9:16 screen's middle, or of its foot, on the image's screen.
const middle = ([x0, y0, x1, y1], k) => [x0, 0.5 + (y0 - 0.5) / k, x1, 0.5 + (y1 - 0.5) / k];
const foot = ([x0, y0, x1, y1], k) => [x0, 1 - (1 - y0) / k, x1, 1 - (1 - y1) / k];

// The water is a light blue; the dark blue of a card (the guide's, inside the loop) is not.
const bluish = (r, g, b) => b > r + 30 && b > g + 10 && b > 150;

// `city` is the content of the city shown (its palette and lines). Returns { report, faults }:
// the measured shares, and one sentence for each check that fails.
export function lookOfCity(image, city) {
    const ground = parseHex(city.palette.ground);
    const firstLine = parseHex(city.lines[0].color);
    const k = tallness(image);
    const loop = middle(LOOP_AREA, k), water = middle(WATER_BAND, k), bar = foot(UPGRADE_BAR, k);
    const report = {
        groundInLoop: shareNear(image, loop, ground),
        lineInLoop: shareNear(image, loop, firstLine, 24),
        waterInLoop: shareWhere(image, loop, bluish),
        waterInBand: shareWhere(image, water, bluish),
        groundInBar: shareNear(image, bar, ground),
        colours: distinctColours(image, [0, 0, 1, 1]),
    };
    const faults = [];
    if (!(report.groundInLoop > 0.4))
        faults.push('too little of the ground\'s colour inside the loop');
    if (!(report.lineInLoop > 0.015))
        faults.push('too little of the first line\'s colour inside the loop');
    if (!(report.waterInLoop < 0.05)) faults.push('water inside the loop');
    if (!(report.waterInBand > 0.6)) faults.push('no water below the loop');
    if (!(report.groundInBar < 0.05)) faults.push('no upgrade buttons along the bottom');
    if (!(report.colours >= 20)) faults.push('too few colours');
    for (const k of Object.keys(report)) report[k] = +report[k].toFixed(3);
    return {report, faults};
}
