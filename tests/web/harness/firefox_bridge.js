// Firefox for the page's harness: puppeteer-core over WebDriver BiDi,
// driven by the Python side one request a line on standard input, each
// answered by one line of JSON on standard output.
//
//   node firefox_bridge.js FIREFOX PROFILE_DIR WIDTH HEIGHT RATIO
'use strict';
const readline = require('readline');
const puppeteer = require('puppeteer-core');

const [firefox, profile, width, height, ratio] = process.argv.slice(2);
const answer = (value) => process.stdout.write(JSON.stringify(value) + '\n');

async function main() {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: firefox,
    userDataDir: profile,
    headless: true,
    args: ['--width=' + width, '--height=' + height],
    extraPrefsFirefox: {
      'browser.shell.checkDefaultBrowser': false,
      'app.update.enabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
    },
  });
  const errors = [], messages = [], problems = [];
  const open = async () => {
    const fresh = await browser.newPage();
    fresh.on('console', (message) => {
      messages.push(message.text());
      if (message.type() === 'error') errors.push(message.text());
      if (message.type() === 'error' || message.type() === 'warn' || message.type() === 'warning') {
        problems.push(message.text());
      }
    });
    fresh.on('pageerror', (error) => {
      errors.push(String(error));
      problems.push(String(error));
    });
    return fresh;
  };
  let page = await open();
  // The tab that the browser opened itself never gets the focus, and keys
  // would go nowhere: the harness works in one of its own.
  for (const other of await browser.pages()) if (other !== page) await other.close();
  await page.bringToFront();
  let current = Number(ratio);
  const viewport = (r) => {
    current = r;
    return page.setViewport({width: Number(width), height: Number(height), deviceScaleFactor: r});
  };
  await viewport(current);

  const ops = {
    get: async (url) => {
      await page.goto(url, {waitUntil: 'load'});
      await page.bringToFront();
      return null;
    },
    title: () => page.title(),
    // The body of a function of args, as WebDriver's Execute Script takes it.
    script: (body, args) => page.evaluate((body, args) => new Function(body).apply(null, args), body, args),
    screenshot: (path) => page.screenshot({path: path, type: 'png'}).then(() => null),
    // Keys held in turn, the last one pressed, then let go in reverse.
    key: async (...keys) => {
      const held = keys.slice(0, -1);
      for (const k of held) await page.keyboard.down(k);
      await page.keyboard.press(keys[keys.length - 1]);
      for (const k of held.reverse()) await page.keyboard.up(k);
      return null;
    },
    click: (selector) => page.click(selector).then(() => null),
    drag: async (x, y, steps) => {
      await page.mouse.move(x, y);
      await page.mouse.down();
      for (const [dx, dy] of steps) {
        x += dx;
        y += dy;
        await page.mouse.move(x, y, {steps: 4});
      }
      await page.mouse.up();
      return null;
    },
    ratio: (r) => viewport(r).then(() => null),
    newTab: async () => {
      const before = page;
      page = await open();
      await before.close();
      await page.bringToFront();
      await viewport(current);
      return null;
    },
    reload: () => page.reload({waitUntil: 'load'}).then(() => null),
    errors: () => errors.slice(),
    messages: () => messages.slice(),
    // Those since the last call, as Chromium's log gives them.
    problems: () => problems.splice(0),
    quit: async () => {
      await browser.close();
      return null;
    },
  };

  answer({ready: true});
  const lines = readline.createInterface({input: process.stdin});
  for await (const line of lines) {
    const request = JSON.parse(line);
    try {
      const value = await ops[request.op](...request.args);
      answer({value: value === undefined ? null : value});
    } catch (failure) {
      answer({error: String(failure && failure.message || failure)});
    }
    if (request.op === 'quit') break;
  }
}

main().catch((failure) => {
  answer({error: 'Firefox did not start: ' + String(failure && failure.message || failure)});
  process.exit(1);
});
