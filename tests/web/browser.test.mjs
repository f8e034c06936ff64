// The browser version of the game in headless Chromium at a phone's size: it draws the city, a
// touch on a train speeds it up, a purchase made with a touch outlives a reload, a page closed
// and opened two hours later, or hidden that long and shown again, offers the offline bonus, a
// spoilt save is set aside with one warning, a full storage shows why the game cannot save and
// loses nothing, the settings list the page's backups for a restore, a pasted code comes from
// the clipboard or the page's field, an export is offered as a file too, the page asks to keep
// its storage and warns near its quota, a save code carries the game to the desktop game and
// back, and no case logs an error. Also reports
// the first frame's time and the frame time of a full city (figures only, never a pass/fail).
//
//   cd tests/web && LOOPLINE_WEB_DIR=../../build-web node --test browser.test.mjs
//
// The page is looked for as builtPage (harness.mjs) says.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, it} from 'node:test';

import {lookOfCity} from './citylook.mjs';
import {boostFirstTrainByTouch, builtPage, command, fillStorage, fullCity, HANG_GUARD_MS, inPhoneContext, launchBrowser, pageFrames, removeKeys, serveFolder, setPageVisibility, shownAs, storageOf, storedKeys, tapObject, untilPrinted, waitReady, watchErrors} from './harness.mjs';
import {decodePng} from './png.mjs';

const {WEB_DIR, CONTENT_DIR, skip} = builtPage();

// The first city, whose palette the checks of the drawing look for.
const city = JSON.parse(readFileSync(join(CONTENT_DIR, 'cities', 'city00.json'), 'utf8'));
const START = '?clock=2026-01-31T08:00:00&seed=1';
const CASE_MS = 4 * HANG_GUARD_MS;

let browser, server;

// Runs `body(context, open)` in a fresh phone context (an empty localStorage); `open(query)`
// opens the game in a new page of it. Every page opened must log no error, whatever the case
// checked.
function onPhone(body, overrides = {}) {
    return inPhoneContext(
        browser, (context, open) => body(context, (query = START) => open(server.url, query)),
        overrides);
}
// The page may read and write the clipboard, as a player who allowed it.
const CLIPBOARD = {permissions: ['clipboard-read', 'clipboard-write']};

const shown = (name) => shownAs(name, 'shown');
const hidden = (name) => shownAs(name, 'hidden');
// `prefs KEY` prints "KEY<TAB>int<TAB>VALUE" lines; the value of KEY itself.
async function storedInt(page, key) {
    const line =
        (await command(page, `prefs ${key}`)).split('\n').find((l) => l.startsWith(`${key}\t`));
    return line === undefined ? undefined : Number(line.split('\t')[2]);
}
async function printed(page, name) {
    const out = await command(page, `print ${name}`);
    assert.match(out, new RegExp(`^${name}: `), `print ${name}`);
    return out.slice(name.length + 2);
}

describe('the game in a phone browser', {skip}, () => {
    before(async () => {
        server = await serveFolder(WEB_DIR);
        browser = await launchBrowser();
    });
    after(async () => {
        if (browser) await browser.close();
        if (server) await server.close();
    });

    it('loads and draws the city', {timeout: CASE_MS}, async (t) => {
        await onPhone(async (_context, open) => {
            const {page, firstFrameMs} = await open();
            assert.ok(
                Number.isFinite(firstFrameMs) && firstFrameMs > 0,
                `loopline.ready gives firstFrameMs, got ${firstFrameMs}`);
            t.diagnostic(
                `first frame on the canvas ${Math.round(firstFrameMs)} ms after navigation`);

            const canvas = page.locator('canvas#game');
            const box = await canvas.boundingBox();
            assert.ok(box, 'the canvas #game is on the page');
            // The phone's whole screen (390 x 844 is taller than 9:16: the game lays itself out as
            // tall, with no flat bands above and below), sharper than one pixel per CSS pixel on
            // a screen of three.
            assert.ok(
                Math.abs(box.width - 390) < 1 && Math.abs(box.height - 844) < 1,
                `the canvas fills the phone, ${box.width}x${box.height}`);
            const backing = await canvas.evaluate((c) => [c.width, c.height]);
            assert.ok(
                backing[0] >= 2 * box.width,
                `backing store ${backing} for ${box.width} CSS pixels`);
            // Whole blocks of 9 pixels across, so that the game's screen scales alike across and
            // down and no edge of it falls inside a pixel (a 1170 x 2079 store left its last
            // column half drawn, a grey line on the right); as tall as the phone, to 9:21.
            assert.equal(backing[0] % 9, 0, `backing store ${backing} is whole blocks of 9`);
            assert.ok(
                backing[1] * 9 >= backing[0] * 16 && backing[1] * 9 <= backing[0] * 21 &&
                    Math.abs(backing[1] / backing[0] - 844 / 390) < 0.01,
                `backing store ${backing} has the phone's shape`);

            await page.screenshot({path: join(WEB_DIR, 'phone.png')});
            const {report, faults} = lookOfCity(decodePng(await canvas.screenshot()), city);
            t.diagnostic(`the canvas: ${JSON.stringify(report)}`);
            assert.deepEqual(faults, [], `the canvas shows the city: ${JSON.stringify(report)}`);
        });
    });

    it('speeds a train up when it is touched', {timeout: CASE_MS}, async () => {
        await onPhone(async (_context, open) => {
            const {page} = await open();
            await boostFirstTrainByTouch(page);
        });
    });

    it('keeps a purchase made with a touch across a reload', {timeout: CASE_MS}, async () => {
        await onPhone(async (_context, open) => {
            const {page} = await open();
            const level = 'TicketPriceDataText', button = 'TicketPriceUpgBut';
            const before = await printed(page, level);
            const price = Number(await printed(page, 'TicketPriceUpgCostText'));
            assert.ok(price > 0, 'the ticket upgrade has a price');

            // Without the cash the touch buys nothing...
            assert.equal(await storedInt(page, 'Money0') ?? 0, 0, 'a new game has no cash');
            await tapObject(page, button);
            await pageFrames(page, 3);
            assert.equal(await printed(page, level), before, 'nothing bought without the cash');

            // ... with it the same touch buys the next ticket price.
            const cash = 10 * price;
            await command(page, `set Money0 int ${cash}`);
            await command(page, 'frames 1');
            await tapObject(page, button);
            await untilPrinted(
                page, `print ${level}`, new RegExp(`^${level}: (?!${escape(before)}$)`),
                'the touch buys the upgrade');
            const after = await printed(page, level);
            assert.equal(await storedInt(page, 'Money0'), cash - price, 'the price is paid');
            assert.equal(
                await storedInt(page, 'TicketPriceCoefficient0'), 2, 'the level is stored');

            const reloadErrors = watchErrors(page);
            await page.reload({waitUntil: 'load'});
            await waitReady(page, reloadErrors);
            assert.equal(
                await printed(page, level), after, 'the level bought shows after the reload');
            assert.equal(
                await storedInt(page, 'Money0'), cash - price, 'the cash after the reload');
            const stored = await storedKeys(page);
            assert.ok(
                'TicketPriceCoefficient0' in stored,
                `localStorage holds the level: ${Object.keys(stored).join(' ')}`);
            assert.match(stored.TicketPriceCoefficient0, /(^|\D)2(\D|$)/);
        });
    });

    // Closed a little after 08:00 of a set clock, and opened again at the time of each row.
    const reopenings = [
        {at: '2026-01-31T10:00:00', bonus: true, away: /^Away 1 h 59 min$/},
        {at: '2026-01-31T08:01:00', bonus: false},
    ];
    for (const row of reopenings) {
        it(`${row.bonus ? 'offers' : 'offers no'} offline bonus when reopened at ${row.at}`,
           {timeout: CASE_MS}, async () => {
               await onPhone(async (context, open) => {
                   const first = await open('?clock=2026-01-31T08:00:00');
                   await untilPrinted(
                       first.page, 'shown City0Train0', shown('City0Train0'), 'the game runs');
                   // Two seconds of the page's own frames, by which the set clock has moved on.
                   await pageFrames(first.page, 120);
                   await first.page.close();  // fires pagehide

                   // What the closed page left, before the next start records its own time: the
                   // time of the close, which only the game's pause step writes.
                   const left = await storageOf(context, server.url);
                   const closedAt = /2026-01-31T\d\d:\d\d:\d\d/.exec(String(left.LastSession));
                   assert.ok(
                       closedAt && closedAt[0] > '2026-01-31T08:00:00' &&
                           closedAt[0] < '2026-01-31T08:01:00',
                       `the close is recorded as the last session: ${left.LastSession}`);

                   const again = await open(`?clock=${row.at}`);
                   const panel = 'BonusPanel';
                   if (row.bonus) {
                       await untilPrinted(again.page, `shown ${panel}`, shown(panel), 'the bonus');
                   } else {
                       // Half a second of the game, in which a bonus would have shown.
                       await pageFrames(again.page, 30);
                       assert.match(await command(again.page, `shown ${panel}`), hidden(panel));
                   }
                   if (row.bonus) {
                       assert.match(await printed(again.page, 'AwayText'), row.away);
                       assert.match(await printed(again.page, 'OfflineBonusText'), /^[1-9]/);
                   }
               });
           });
    }

    // Out of sight by the phone's home button for the time of each row, by the browser's clock:
    // a set clock (?clock=) moves only with the game's frames, which a page out of sight does not
    // get, so the page's Date is the one moved on. Back after three minutes or more, the game
    // starts its scene again and pays the time away; back sooner, it plays on.
    const hidings = [
        {away: 2 * 3600e3, bonus: /^Away 2 h 0 min$/},
        {away: 60e3, bonus: null},
    ];
    for (const row of hidings) {
        it(`${row.bonus ? 'offers' : 'offers no'} offline bonus when shown again after ` +
               `${row.away / 60e3} min out of sight`,
           {timeout: CASE_MS}, async () => {
               await onPhone(async (context, open) => {
                   await context.clock.install({time: new Date('2026-01-31T08:00:00')});
                   const {page} = await open('?seed=1');
                   await untilPrinted(
                       page, 'shown City0Train0', shown('City0Train0'), 'the game runs');
                   await pageFrames(page, 120);  // two seconds past the start's record
                   const started = (await storedKeys(page)).LastSession;

                   // The pause step records the time as the page goes out of sight.
                   const hid = await setPageVisibility(page, 'hidden');
                   const recorded = (await storedKeys(page)).LastSession;
                   const at = instantOf(recorded);
                   assert.ok(
                       at > instantOf(started) && at >= secondOf(hid.from) &&
                           at <= secondOf(hid.to),
                       `LastSession ${recorded} (${started} at the start) records the hiding at ` +
                           new Date(hid.from).toISOString());

                   await page.clock.fastForward(row.away);
                   const back = await setPageVisibility(page, 'visible');
                   const panel = 'BonusPanel';
                   if (row.bonus) {
                       await untilPrinted(page, `shown ${panel}`, shown(panel), 'the bonus');
                       assert.match(await printed(page, 'AwayText'), row.bonus);
                       assert.match(await printed(page, 'OfflineBonusText'), /^[1-9]/);
                       // The scene started again, and its start recorded the return.
                       const now = instantOf((await storedKeys(page)).LastSession);
                       assert.ok(now >= secondOf(back.from), 'the restart records the return');
                   } else {
                       // Half a second of the game, in which a bonus would have shown.
                       await pageFrames(page, 30);
                       assert.match(await command(page, `shown ${panel}`), hidden(panel));
                       assert.equal(
                           (await storedKeys(page)).LastSession, recorded,
                           'the game played on without a start of its scene');
                       assert.match(await command(page, 'shown City0Train0'), shown('City0Train0'));
                   }
               });
           });
    }

    // Values the game never writes, left under its keys (by hand, another version, a broken
    // write): each moves aside, one warning says so, and the game starts those keys afresh.
    const spoilt = [
        {key: 'Money0', text: 'i:not a number'},
        {key: 'LastSession', text: 'x:garbage'},
    ];
    it('sets a spoilt save aside with one warning and plays on', {timeout: CASE_MS}, async () => {
        await onPhone(async (context, open) => {
            const warnings = [];
            context.on('console', (msg) => {
                if (msg.type() === 'warning') warnings.push(msg.text());
            });
            await context.addInitScript((rows) => {
                if (!location.protocol.startsWith('http')) return;  // the blank page first
                for (const {key, text} of rows) localStorage.setItem(`loopline:${key}`, text);
            }, spoilt);
            const {page} = await open();

            const stored = await page.evaluate(
                () => Object.fromEntries(
                    Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)])));
            for (const {key, text} of spoilt) {
                assert.equal(stored[`loopline-unreadable:${key}`], text, `${key} is set aside`);
                assert.notEqual(stored[`loopline:${key}`], text, `${key} no longer holds it`);
            }
            assert.equal(warnings.length, 1, `one warning: ${JSON.stringify(warnings)}`);
            assert.match(
                warnings[0],
                new RegExp(
                    `^store: ${spoilt.length} unreadable value\\(s\\) set aside under ` +
                    '\'loopline-unreadable:\''));

            // The start records its time again, and the first fare earned is saved (half a
            // second of the game's frames at a time, each ending with the store written).
            assert.match(stored['loopline:LastSession'], /^s:2026-01-31T08:00:0\d/);
            let money;
            for (let s = 0; s < 60 && (money = (await storedKeys(page)).Money0) === undefined; ++s)
                await command(page, 'wait 0.5');
            assert.match(String(money), /^i:[1-9]\d*$/, 'the cash earned is saved readably');
            assert.equal(warnings.length, 1, 'no other warning as the game plays on');
        });
    });

    // The origin's localStorage filled to its quota by keys that are not the game's: every write
    // of the game is refused as a whole, the banner says why, the game plays on with its last save
    // intact, and once there is room again what waited is written.
    it('plays on with a full browser storage and saves once there is room', {timeout: CASE_MS},
       async (t) => {
           await onPhone(async (context, open) => {
               const warnings = [];
               context.on('console', (msg) => {
                   if (msg.type() === 'warning') warnings.push(msg.text());
               });
               const {page} = await open();
               const banner = 'SaveBanner', level = 'TicketPriceDataText';
               await untilPrinted(page, 'shown City0Train0', shown('City0Train0'), 'the game runs');
               const before = await printed(page, level);
               const price = Number(await printed(page, 'TicketPriceUpgCostText'));
               assert.ok(price > 0, 'the ticket upgrade has a price');
               // As many digits before the purchase as after it: a write of the spent cash alone
               // does not grow the storage, so only the batch's all-or-nothing keeps it out.
               const cash = 5 * 10 ** String(price).length;
               await command(page, `set Money0 int ${cash}`);
               await command(page, 'frames 1');
               const readable = /^i:\d+$/;
               assert.match(String((await storedKeys(page)).Money0), readable, 'the cash is saved');

               const filled = await fillStorage(page, 'filler:');
               t.diagnostic(
                   `localStorage full after ${filled.chars} characters in ${filled.keys} keys`);
               const saved = await storedKeys(page);
               assert.ok(Number(saved.Money0.slice(2)) >= cash, `the cash saved: ${saved.Money0}`);
               assert.equal(saved.TicketPriceCoefficient0, undefined, 'no level saved yet');
               await tapObject(page, 'TicketPriceUpgBut');
               await untilPrinted(
                   page, `print ${level}`, new RegExp(`^${level}: (?!${escape(before)}$)`),
                   'the touch buys the upgrade with the storage full');
               await untilPrinted(page, `shown ${banner}`, shown(banner), 'the banner shows');
               assert.equal(
                   await printed(page, 'SaveBannerText'),
                   'Can\'t save: the browser\'s storage is full');
               const spent = await storedInt(page, 'Money0');
               assert.ok(spent < cash, `the game spent the price: ${spent}`);

               // A second and a half of the game's frames: a retry or more, each refused whole.
               await pageFrames(page, 90);
               assert.match(await command(page, `shown ${banner}`), shown(banner));
               assert.match(await command(page, 'shown City0Train0'), shown('City0Train0'));
               const kept = await storedKeys(page);
               assert.deepEqual(
                   Object.keys(kept).sort(), Object.keys(saved).sort(), 'no key of the game added');
               assert.equal(kept.TicketPriceCoefficient0, undefined, 'the level waits');
               assert.match(String(kept.Money0), readable);
               assert.ok(
                   Number(kept.Money0.slice(2)) >= cash,
                   `the stored cash is the unspent one (${kept.Money0}), not ${spent}`);
               assert.equal(warnings.length, 1, `one warning: ${JSON.stringify(warnings)}`);
               assert.match(
                   warnings[0],
                   /^storage refused 'loopline:\w+' \(quota exceeded\); the game goes on and tries again every 1 s/);

               assert.equal(await removeKeys(page, 'filler:'), filled.keys);
               await untilPrinted(
                   page, `shown ${banner}`, hidden(banner), 'the banner goes once there is room');
               const now = await storedKeys(page);
               assert.equal(now.TicketPriceCoefficient0, 'i:2', 'the level waited is saved');
               assert.ok(
                   Number(now.Money0.slice(2)) < cash, `the spent cash is saved: ${now.Money0}`);
               assert.equal(warnings.length, 2, `the second warning: ${JSON.stringify(warnings)}`);
               assert.match(
                   warnings[1], /^saving works again: everything that was waiting is written$/);

               const after = await printed(page, level);
               const reloadErrors = watchErrors(page);
               await page.reload({waitUntil: 'load'});
               await waitReady(page, reloadErrors);
               assert.equal(await printed(page, level), after, 'the level shows after the reload');
               assert.equal((await storedKeys(page)).TicketPriceCoefficient0, 'i:2');
               assert.ok(await storedInt(page, 'Money0') < cash, 'the spent cash after the reload');
           });
       });

    // A save code made in the page imports into the desktop game, and one the desktop makes
    // imports back into the page, at the settings panel's confirm.
    const desktop = process.env.LOOPLINE_DESKTOP_BINARY;
    it('carries a save code from the page to the desktop and back',
       {timeout: CASE_MS, skip: desktop && existsSync(desktop) ? false : 'no desktop binary given'},
       async () => {
           await onPhone(async (_context, open) => {
               const {page} = await open();
               await command(page, 'set Gems int 4321');
               await command(page, 'set Level int 7');
               await command(page, 'press SettingsBut');
               await command(page, 'press ExportBut');
               const pageCode = await codeOnClipboard(page);

               const work = mkdtempSync(join(tmpdir(), 'loopline-codes-'));
               try {
                   const data = join(work, 'data'), file = join(work, 'page.code');
                   writeFileSync(file, pageCode);
                   const run = (...args) => execFileSync(
                       desktop, [...args, '--data-dir', data], {timeout: 60000, encoding: 'utf8'});
                   assert.match(run('save', 'import', file), /^imported: level 7, cash \S+, gems 4321, 1 city\n$/);
                   assert.match(run('prefs'), /^Gems\tint\t4321$/m);
                   run('prefs', 'set', 'Gems', 'int', '99');
                   run('save', 'export', join(work, 'desktop.code'));
                   const desktopCode = readFileSync(join(work, 'desktop.code'), 'utf8').trim();

                   await command(page, 'press SaveCodePanelCloseBut');
                   await page.evaluate((code) => navigator.clipboard.writeText(code), desktopCode);
                   await command(page, 'press ImportBut');
                   await untilPrinted(page, 'print SaveCodeText', /level 7, cash \S+, gems 99, 1 city\?/,
                                      'the desktop\'s code read from the clipboard');
                   await command(page, 'press SaveImportConfirmBut');
                   await command(page, 'frames 2');
                   assert.equal(await storedInt(page, 'Gems'), 99);
                   assert.equal(await storedInt(page, 'Level'), 7);
               } finally {
                   rmSync(work, {recursive: true, force: true});
               }
           }, CLIPBOARD);
       });

    // The settings list the page's own backups (localStorage) newest first; a restore shows what
    // one holds, asks, and backs the game up before it goes.
    it('lists the page\'s backups for a restore and backs the game up first', {timeout: CASE_MS},
       async () => {
           await onPhone(async (_context, open) => {
               const {page} = await open();
               await command(page, 'set Gems int 111');
               await command(page, 'set Level int 3');
               await command(page, 'frames 1');  // a level-up: the game is backed up
               await command(page, 'set Gems int 222');
               await command(page, 'press SettingsBut');
               await command(page, 'press BackupsBut');
               assert.equal(await printed(page, 'SaveCodeText'),
                            'Backups, newest first: press one to see what it holds');
               assert.match(await printed(page, 'RestoreBut1'), /^2026-01-31 08:0\d:\d\d$/);
               assert.match(await command(page, 'shown RestoreBut2'), hidden('RestoreBut2'));
               await shoot(page, 'page-backups.png');
               assert.equal(await backupCount(page), 1);

               await tapObject(page, 'RestoreBut1');
               await untilPrinted(page, 'print SaveCodeText', /level 3, cash \S+, gems 111, 1 city\?/,
                                  'the backup\'s game asked about');
               assert.equal(await storedInt(page, 'Gems'), 222, 'nothing changes before the yes');
               await command(page, 'press SaveImportConfirmBut');
               await command(page, 'frames 2');
               assert.equal(await storedInt(page, 'Gems'), 111);
               assert.equal(await storedInt(page, 'Level'), 3);

               // The game before the restore is the newest backup now.
               assert.equal(await backupCount(page), 2);
               await command(page, 'press SettingsBut');
               await command(page, 'press BackupsBut');
               assert.match(await command(page, 'shown RestoreBut2'), shown('RestoreBut2'));
               await command(page, 'press RestoreBut1');
               assert.match(await printed(page, 'SaveCodeText'), /gems 222, 1 city\?/);
           });
       });

    // Import reads the clipboard through the Clipboard API when the browser lets the page; the
    // game waits for the answer frame by frame, then asks as on the desktop.
    it('imports a code read from the clipboard', {timeout: CASE_MS}, async () => {
        await onPhone(async (_context, open) => {
            const {page} = await open();
            await command(page, 'set Gems int 4321');
            await command(page, 'press SettingsBut');
            const download = page.waitForEvent('download');
            await command(page, 'press ExportBut');
            const code = await codeOnClipboard(page);
            assert.equal(await page.evaluate(() => navigator.clipboard.readText()), code,
                         'the export is on the browser\'s clipboard');
            const file = await download;
            assert.equal(file.suggestedFilename(), 'loopline-save.txt');
            assert.equal(readFileSync(await file.path(), 'utf8'), `${code}\n`, 'and offered as a file');
            await command(page, 'press SaveCodePanelCloseBut');
            await command(page, 'set Gems int 5');
            await tapObject(page, 'ImportBut');
            await untilPrinted(page, 'print SaveCodeText', /gems 4321, 1 city\?/,
                               'the code on the clipboard asked about');
            assert.equal(await page.locator('#paste').isHidden(), true, 'no field was needed');
            await command(page, 'press SaveImportConfirmBut');
            await command(page, 'frames 2');
            assert.equal(await storedInt(page, 'Gems'), 4321);
        }, CLIPBOARD);
    });

    // Where the clipboard cannot be read (the browser refuses a page the player never allowed,
    // as it does a press without a touch), the page's field takes the paste: a damaged code and a cancel each say one line and change nothing; a whole one
    // is asked about and imported.
    it('takes a pasted code in the page\'s field when the clipboard cannot be read',
       {timeout: CASE_MS}, async () => {
           await onPhone(async (_context, open) => {
               const {page} = await open();
               await command(page, 'set Gems int 777');
               await command(page, 'press SettingsBut');
               await command(page, 'press ExportBut');
               const code = await codeOnClipboard(page);
               await command(page, 'press SaveCodePanelCloseBut');
               await command(page, 'set Gems int 6');
               const backups = await backupCount(page);
               const field = page.locator('#paste');
               const pasteInField = async (text, how) => {
                   await command(page, 'press ImportBut');
                   await field.waitFor({state: 'visible'});
                   assert.equal(await printed(page, 'SaveCodeText'),
                                'Waiting for the save code to paste');
                   if (text === null) return field.getByRole('button', {name: 'Cancel'}).click();
                   await field.locator('textarea').fill(text);
                   if (how === 'enter') return field.locator('textarea').press('Enter');
                   return field.getByRole('button', {name: 'Import'}).click();
               };

               // The panel closed before the browser answers: no field opens for nobody.
               await page.evaluate(() => {
                   window.loopline.command('press ImportBut');
                   window.loopline.command('press SaveCodePanelCloseBut');
               });
               await pageFrames(page, 10);
               assert.equal(await field.isHidden(), true, 'no field once the panel closed');
               await command(page, 'press SettingsBut');

               const middle = Math.floor(code.length / 2);
               const flip = code[middle] === 'A' ? 'B' : 'A';
               await pasteInField(code.slice(0, middle) + flip + code.slice(middle + 1), 'button');
               await untilPrinted(page, 'print SaveCodeText',
                                  /^SaveCodeText: The pasted save code is damaged[^\n]*; nothing changed$/,
                                  'a damaged code refused');
               assert.equal(await field.isHidden(), true, 'the field closes');
               await pasteInField(null);
               await untilPrinted(page, 'print SaveCodeText',
                                  /^SaveCodeText: No save code was pasted; nothing changed$/,
                                  'a cancelled paste');
               assert.match(await command(page, 'shown SaveImportConfirmBut'),
                            hidden('SaveImportConfirmBut'));
               assert.equal(await storedInt(page, 'Gems'), 6, 'nothing changed');
               assert.equal(await backupCount(page), backups, 'no backup taken for nothing');

               await command(page, 'press ImportBut');
               await field.waitFor({state: 'visible'});
               await shoot(page, 'page-paste-field.png');
               await field.getByRole('button', {name: 'Cancel'}).click();
               await pasteInField(` ${code}\n`, 'enter');
               await untilPrinted(page, 'print SaveCodeText', /gems 777, 1 city\?/,
                                  'the pasted code asked about');
               await shoot(page, 'page-import-confirm.png');
               await command(page, 'press SaveImportConfirmBut');
               await command(page, 'frames 2');
               assert.equal(await storedInt(page, 'Gems'), 777);
           });
       });

    // The page asks the browser to keep its storage, and past 90 % of the quota the banner asks
    // the player to export the code. The browser's own estimate is kept, its use only reported
    // near the quota: a real quota is a share of the disk, far too large to fill in a test.
    it('asks to keep its storage and warns near the quota', {timeout: CASE_MS}, async () => {
        await onPhone(async (context, open) => {
            await context.addInitScript(() => {
                window.persistAsked = 0;
                const persist = navigator.storage.persist.bind(navigator.storage);
                const estimate = navigator.storage.estimate.bind(navigator.storage);
                navigator.storage.persist = () => { ++window.persistAsked; return persist(); };
                navigator.storage.estimate = () => estimate().then(
                    (e) => ({...e, usage: Math.ceil(e.quota * 0.95)}));
            });
            const {page} = await open();
            assert.equal(await page.evaluate(() => window.persistAsked), 1, 'persist() asked once');
            await untilPrinted(page, 'print SaveBannerText',
                               /^SaveBannerText: The browser's storage is nearly full: export the save code from the settings to keep it safe$/,
                               'the banner near the quota');
            assert.match(await command(page, 'shown SaveBanner'), shown('SaveBanner'));
        });
    });

    it('reports the frame time of a full city', {timeout: 2 * CASE_MS}, async (t) => {
        await onPhone(async (_context, open) => {
            const {page} = await open();
            await fullCity(page, city);
            // The city the store describes: every line open, the last one with all its stations.
            const lines = city.lines.length, lastLine = `Line${lines - 1}`;
            assert.equal(await printed(page, 'TracksAmountDataText'), `${lines}/${lines}`);
            const lastStation = `${lastLine}/Station${city.lines[lines - 1].stations.length - 1}`;
            assert.match(await command(page, `shown ${lastStation}`), shown(lastStation));
            // Six seconds of the page's frames at 60 a second, more than the 300 the median covers.
            await pageFrames(page, 360);
            const ms = await page.evaluate(() => window.loopline.frameMs());
            assert.ok(Number.isFinite(ms) && ms > 0, `loopline.frameMs() gives a time, got ${ms}`);
            t.diagnostic(
                `full city (5 lines x 5 trains): median frame ${ms.toFixed(2)} ms ` +
                '(logic + drawing, last 300 frames)');
        });
    });
});

// The code the game last put on its clipboard (an export), as the `clipboard` line prints it.
async function codeOnClipboard(page) {
    const code = (await command(page, 'clipboard')).replace(/^clipboard: /, '').trim();
    assert.match(code, /^LOOPLINE-SAVE\.[A-Za-z0-9_-]+$/);
    return code;
}
// The page's rolling backups in its localStorage.
async function backupCount(page) {
    return page.evaluate(() => Object.keys(localStorage)
                                   .filter((k) => k.startsWith('loopline-backup:')).length);
}
// With LOOPLINE_WEB_SHOTS set to a folder, the page as the player sees it, to look at.
async function shoot(page, name) {
    const folder = process.env.LOOPLINE_WEB_SHOTS;
    if (folder) await page.screenshot({path: join(folder, name)});
}
// The instant of a stored LastSession ("s:" and the local time with its offset), in ms.
function instantOf(stored) {
    const t = Date.parse(String(stored).replace(/^s:/, ''));
    assert.ok(Number.isFinite(t), `a time is stored: ${stored}`);
    return t;
}
// `ms` down to its whole second, as the game records times.
function secondOf(ms) { return Math.floor(ms / 1000) * 1000; }
function escape(text) { return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'); }
