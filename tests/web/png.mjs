// Reads the PNG files a browser writes for its screenshots (8-bit RGB or RGBA, not interlaced)
// into RGBA pixels, and the colour checks the tests make on them.
import {inflateSync} from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Returns { width, height, rgba } with rgba a Uint8Array of width * height * 4 bytes.
export function decodePng(buffer) {
    if (buffer.length < 8 || !buffer.subarray(0, 8).equals(SIGNATURE))
        throw new Error('not a PNG file');
    let width = 0, height = 0, channels = 0;
    const idat = [];
    for (let at = 8; at + 8 <= buffer.length;) {
        const length = buffer.readUInt32BE(at);
        const type = buffer.toString('latin1', at + 4, at + 8);
        const data = buffer.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = data.readUInt32BE(0);
            height = data.readUInt32BE(4);
            const depth = data[8], colourType = data[9], interlace = data[12];
            if (depth !== 8 || interlace !== 0 || (colourType !== 2 && colourType !== 6))
                throw new Error(
                    `PNG kind not read here: depth ${depth}, colour type ${colourType}, ` +
                    `interlace ${interlace}`);
            channels = colourType === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            idat.push(data);
        } else if (type === 'IEND') {
            break;
        }
        at += 12 + length;
    }
    if (!channels) throw new Error('PNG without a header');
    const raw = inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    if (raw.length < height * (stride + 1)) throw new Error('PNG image data too short');
    const rows = new Uint8Array(height * stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const out = rows.subarray(y * stride, (y + 1) * stride);
        const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : null;
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? out[i - channels] : 0;
            const b = up ? up[i] : 0;
            const c = up && i >= channels ? up[i - channels] : 0;
            let v = src[i];
            switch (filter) {
                case 0:
                    break;
                case 1:
                    v += a;
                    break;
                case 2:
                    v += b;
                    break;
                case 3:
                    v += (a + b) >> 1;
                    break;
                case 4:
                    v += paeth(a, b, c);
                    break;
                default:
                    throw new Error(`bad PNG row filter ${filter} in row ${y}`);
            }
            out[i] = v & 0xff;
        }
    }
    const rgba = new Uint8Array(width * height * 4);
    for (let p = 0; p < width * height; ++p) {
        rgba[p * 4] = rows[p * channels];
        rgba[p * 4 + 1] = rows[p * channels + 1];
        rgba[p * 4 + 2] = rows[p * channels + 2];
        rgba[p * 4 + 3] = channels === 4 ? rows[p * channels + 3] : 255;
    }
    return {width, height, rgba};
}

// '#EFE8D8' -> [239, 232, 216]
export function parseHex(hex) {
    const m = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(hex);
    if (!m) throw new Error(`not a colour: ${hex}`);
    return [parseInt(m[1], 16), parseInt(m[2], 16), parseInt(m[3], 16)];
}

function near(rgba, i, colour, tolerance) {
    return Math.abs(rgba[i] - colour[0]) <= tolerance &&
        Math.abs(rgba[i + 1] - colour[1]) <= tolerance &&
        Math.abs(rgba[i + 2] - colour[2]) <= tolerance;
}

// A region given as fractions of the image (x0, y0, x1, y1), in whole pixels.
function pixels(image, region) {
    return [
        Math.floor(region[0] * image.width), Math.floor(region[1] * image.height),
        Math.ceil(region[2] * image.width), Math.ceil(region[3] * image.height)
    ];
}

// The share of the pixels of a region for which `test(r, g, b)` holds.
export function shareWhere(image, region, test) {
    const [x0, y0, x1, y1] = pixels(image, region);
    let hits = 0;
    for (let y = y0; y < y1; ++y)
        for (let x = x0; x < x1; ++x) {
            const i = (y * image.width + x) * 4;
            if (test(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2])) ++hits;
        }
    const all = (x1 - x0) * (y1 - y0);
    return all > 0 ? hits / all : 0;
}

// The share of the pixels of a region within `tolerance` of `colour` in each channel.
export function shareNear(image, region, colour, tolerance = 12) {
    return shareWhere(image, region, (r, g, b) => near([r, g, b], 0, colour, tolerance));
}

// How many colours, rounded to 32 levels a channel, cover at least `minShare` of a region each.
export function distinctColours(image, region, minShare = 0.002) {
    const [x0, y0, x1, y1] = pixels(image, region);
    const counts = new Map();
    for (let y = y0; y < y1; ++y)
        for (let x = x0; x < x1; ++x) {
            const i = (y * image.width + x) * 4;
            const key = ((image.rgba[i] >> 3) << 10) | ((image.rgba[i + 1] >> 3) << 5) |
                (image.rgba[i + 2] >> 3);
            counts.set(key, (counts.get(key) || 0) + 1);
        }
    const all = (x1 - x0) * (y1 - y0);
    let n = 0;
    for (const c of counts.values())
        if (c >= minShare * all) ++n;
    return n;
}
