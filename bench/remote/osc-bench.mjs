// VistaplexRemote's OSC endpoint side by side with its HTTP API, against the stand-in host running
// two shows (under Wine, like the other remote benchmark):
//  - a command: from sending it to the host's journal showing the show's next slide, over OSC
//    vs over HTTP (POST /api/command on a kept-alive connection);
//  - feedback: from the host's journal showing a slide change to its OSC feedback arriving vs to
//    the event stream's frame reporting it (the change is made over HTTP and over OSC in turn);
//  - a command while one sender floods the port with 1,000 malformed packets a second vs idle.
// Runs are interleaved; each figure is a ratio of medians. Prints RATIO lines as bench.sh reads them.
//
//   node bench/remote/osc-bench.mjs   (after scripts/winenv.sh's vx_windows_environment)
import dgram from 'node:dgram';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

import { buildRoot, freePort, Remote, StandInHost } from '../../tests/browser/lib/windows.mjs';

const osc = createRequire(new URL('../../tests/browser/package.json', import.meta.url))('osc');
const RUNS = 9;
const figures = {
  command: ['remote: OSC command / HTTP command', '<= 1.0'],
  feedback: ['remote: OSC feedback / event frame', '<= 1.2'],
  flood: ['remote: OSC command under 1,000 malformed packets/s / idle', '<= 1.2'],
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ratio = ([what, goal], value) => console.log(`RATIO|${what}|${value.toFixed(3)}|${goal}`);
const pending = ([what, goal], reason) => console.log(`RATIO|${what}|pending: ${reason}|${goal}`);

// The host's journal, looked at every 2 ms: when the count of View.Next calls grows.
class Journal {
  constructor(file) {
    this.file = file;
  }
  nextCalls() {
    return (fs.readFileSync(this.file, 'utf8').match(/^model\tSlideShowView\.Next\t/gm) ?? []).length;
  }
  async waitForMore(than, timeoutMs = 20000) {
    const end = performance.now() + timeoutMs;
    let size = -1;
    for (;;) {
      const now = fs.statSync(this.file).size;
      if (now !== size) {
        size = now;
        if (this.nextCalls() > than) return performance.now();
      }
      if (performance.now() > end) throw new Error('the host ran no View.Next in time');
      await sleep(2);
    }
  }
}

// The event stream's shows frames: when row 2's slide was first reported as each value.
async function watchEvents(remote, key, seen) {
  const response = await fetch(`${remote.origin}/api/events`, { headers: { Authorization: `Bearer ${key}` } });
  const decoder = new TextDecoder();
  let text = '';
  (async () => {
    for await (const chunk of response.body) {
      text += decoder.decode(chunk, { stream: true });
      let end;
      while ((end = text.indexOf('\n\n')) !== -1) {
        const frame = text.slice(0, end);
        text = text.slice(end + 2);
        const data = /^event: shows\ndata: (.*)$/m.exec(frame)?.[1];
        const slide = data && JSON.parse(data).rows?.find((row) => row.row === 2)?.slide;
        if (slide !== undefined && !seen.has(slide)) seen.set(slide, performance.now());
      }
    }
  })().catch(() => {});
}

async function main() {
  const host = new StandInHost(path.join(buildRoot, 'bench', 'osc-host'));
  let remote;
  const socket = dgram.createSocket('udp4');
  try {
    await host.start(['bench-one.pptx', 'bench-two.pptx']);
    const oscPort = await freePort();  // TCP and UDP ports are apart; a free TCP one is free enough here
    remote = new Remote(await freePort(), {}, ['--osc-port', String(oscPort)]);
    await remote.start();
    const key = remote.makeKey('Benchmark');
    await new Promise((resolve) => socket.bind(0, '127.0.0.1', resolve));
    const oscSeen = new Map();  // row 2's slide -> first feedback time
    socket.on('message', (bytes) => {
      try {
        const message = osc.readPacket(new Uint8Array(bytes), { metadata: true });
        if (message.address === '/vistaplex/row/2/slide' && !oscSeen.has(message.args[0].value)) oscSeen.set(message.args[0].value, performance.now());
      } catch {
        // not ours to judge here
      }
    });
    const send = (packet) => socket.send(Buffer.from(osc.writePacket(packet)), oscPort, '127.0.0.1');
    send({ address: '/vistaplex/subscribe', args: [] });
    const eventSeen = new Map();
    await watchEvents(remote, key, eventSeen);
    const journal = new Journal(host.journal);
    const agent = { keepalive: true };
    const http = async (command, row) => {
      const response = await fetch(`${remote.origin}/api/command`, { method: 'POST', ...agent,
        headers: { Authorization: `Bearer ${key}`, 'Content-Type': 'application/json' }, body: JSON.stringify({ command, row }) });
      await response.text();
    };
    const viaOsc = () => send({ address: '/vistaplex/row/2/next', args: [] });
    const viaHttp = () => http('next', 2);
    // Row 2 back on slide 1 between runs, so that every next is a change.
    const rewind = async () => {
      await http('first', 2);
      await sleep(600);
    };
    // One command: the time to its View.Next, and the change's feedback times.
    const timed = async (sendCommand) => {
      const before = journal.nextCalls();
      const start = performance.now();
      sendCommand();
      const changed = await journal.waitForMore(before);
      return { took: changed - start, changed };
    };

    await rewind();
    await timed(viaHttp);  // the first command attaches the host: not measured
    await rewind();
    const commands = { osc: [], http: [] };
    const feedback = { osc: [], event: [] };
    for (let run = 0; run < RUNS; ++run) {
      for (const [name, sendCommand] of run % 2 ? [['osc', viaOsc], ['http', viaHttp]] : [['http', viaHttp], ['osc', viaOsc]]) {
        oscSeen.clear();
        eventSeen.clear();
        const { took, changed } = await timed(sendCommand);
        commands[name].push(took);
        const end = performance.now() + 5000;
        while ((!oscSeen.has(2) || !eventSeen.has(2)) && performance.now() < end) await sleep(2);
        if (oscSeen.has(2) && eventSeen.has(2)) {
          feedback.osc.push(oscSeen.get(2) - changed);
          feedback.event.push(eventSeen.get(2) - changed);
        }
        await rewind();
      }
    }
    ratio(figures.command, median(commands.osc) / median(commands.http));
    if (feedback.osc.length >= RUNS) ratio(figures.feedback, median(feedback.osc) / median(feedback.event));
    else pending(figures.feedback, 'feedback or event frames did not arrive');

    // The flood: 1,000 malformed packets a second from one sender, sent in 10 ms slices.
    const flood = { flooded: [], idle: [] };
    const junk = Buffer.from('/vistaplex/row/2/next\0\0\0,i\0\0\0\0');  // the integer cut off
    const flooder = dgram.createSocket('udp4');
    await new Promise((resolve) => flooder.bind(0, '127.0.0.1', resolve));
    let flooding = false;
    const floodLoop = (async () => {
      for (;;) {
        if (flooding) for (let i = 0; i < 10; ++i) flooder.send(junk, oscPort, '127.0.0.1');
        await sleep(10);
        if (flooding === null) return;
      }
    })();
    for (let run = 0; run < RUNS; ++run) {
      for (const state of run % 2 ? ['idle', 'flooded'] : ['flooded', 'idle']) {
        flooding = state === 'flooded';
        await sleep(300);
        flood[state].push((await timed(viaOsc)).took);
        flooding = false;
        await rewind();
      }
    }
    flooding = null;
    await floodLoop;
    flooder.close();
    ratio(figures.flood, median(flood.flooded) / median(flood.idle));
    console.log(`medians (ms): command osc ${median(commands.osc).toFixed(1)} http ${median(commands.http).toFixed(1)}; ` +
      `feedback osc ${median(feedback.osc).toFixed(1)} event ${median(feedback.event).toFixed(1)}; ` +
      `flooded ${median(flood.flooded).toFixed(1)} idle ${median(flood.idle).toFixed(1)}`);
  } catch (error) {
    for (const figure of Object.values(figures)) pending(figure, String(error.message ?? error));
  } finally {
    socket.close();
    await remote?.stop();
    await host.stop();
  }
}

await main();
