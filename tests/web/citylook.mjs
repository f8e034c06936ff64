// What the city screen of a new game looks like, in checks that hold however it is drawn (the
// browser's canvas or the desktop's renderer) and at any size: the first line's loop over the
// ground, the harbour's water below it, the upgrade buttons along the bottom, many colours.
// Regions are fractions of the 9:16 screen, read off the desktop game's city screen.
import {distinctColours, parseHex, shareNear, shareWhere} from './png.mjs';

const LOOP_AREA = [0.2, 0.15, 0.85, 0.7];
const WATER_BAND = [0.25, 0.74, 0.95, 0.86];
const UPGRADE_BAR = [0, 0.86, 1, 1];

const bluish = (r, g, b) => b > r + 30 && b > g + 10;

// `city` is the content of the city shown (its palette and lines). Returns { report, faults }:
// the measured shares, and one sentence for each check that fails.
export function lookOfCity(image, city) {
    const ground = parseHex(city.palette.ground);
    const firstLine = parseHex(city.lines[0].color);
    const report = {
        groundInLoop: shareNear(image, LOOP_AREA, ground),
        lineInLoop: shareNear(image, LOOP_AREA, firstLine, 24),
        waterInLoop: shareWhere(image, LOOP_AREA, bluish),
        waterInBand: shareWhere(image, WATER_BAND, bluish),
        groundInBar: shareNear(image, UPGRADE_BAR, ground),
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
