// VistaplexRemote's OSC endpoint against an independent peer: packets written and read by the npm
// `osc` package, over UDP on loopback, to the real program under Wine with the stand-in host
// running two shows. The program's JSON answers read here are held to the API description.
//
//   node --test tests/browser/osc.test.mjs   (after scripts/winenv.sh's vx_windows_environment)
import assert from 'node:assert/strict';
import dgram from 'node:dgram';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import osc from 'osc';

import { ApiDescription, apiCall } from './lib/apischema.mjs';
import { buildRoot, freePort, Remote, StandInHost } from './lib/windows.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A free UDP port on loopback, as the system hands them out.
function freeUdpPort() {
  return new Promise((resolve, reject) => {
    const socket = dgram.createSocket('udp4');
    socket.on('error', reject);
    socket.bind(0, '127.0.0.1', () => {
      const { port } = socket.address();
      socket.close(() => resolve(port));
    });
  });
}

// A show control desk: one UDP socket; what arrives is read by the osc package.
class Desk {
  constructor(port) {
    this.port = port;
    this.received = [];  // { address, args: [{ type, value }] }
    this.unreadable = 0;
  }

  async open() {
    this.socket = dgram.createSocket('udp4');
    this.socket.on('message', (bytes) => {
      try {
        this.collect(osc.readPacket(new Uint8Array(bytes), { metadata: true }));
      } catch {
        this.unreadable += 1;
      }
    });
    await new Promise((resolve) => this.socket.bind(0, '127.0.0.1', resolve));
  }

  collect(packet) {
    if (packet.packets) packet.packets.forEach((inner) => this.collect(inner));
    else this.received.push(packet);
  }

  send(packet) {
    this.sendBytes(Buffer.from(osc.writePacket(packet, { metadata: true })));
  }

  sendBytes(bytes) {
    this.socket.send(bytes, this.port, '127.0.0.1');
  }

  // The last value received for the address.
  latest(address) {
    const found = this.received.findLast((message) => message.address === address);
    return found?.args[0];
  }

  async waitFor(address, value, what = `${address} = ${value}`) {
    const until = Date.now() + 30000;
    while (this.latest(address)?.value !== value) {
      if (Date.now() > until) throw new Error(`timed out waiting for ${what} (last: ${JSON.stringify(this.latest(address))})`);
      await sleep(50);
    }
    return this.latest(address);
  }

  close() {
    this.socket.close();
  }
}

const out = path.join(buildRoot, 'browser');
const host = new StandInHost(path.join(out, 'osc-host'));
let remote;
let desk;
let api;

let key;  // a controller's key made in the window
const call = (method, target, body) => apiCall(api, remote.origin, key, method, target, body);

async function rowsByNumber() {
  const { status, body } = await call('GET', '/api/shows');
  assert.equal(status, 200);
  return new Map(body.rows.map((row) => [row.row, row]));
}

describe('OSC', { timeout: 600000 }, () => {
  before(async () => {
    api = await ApiDescription.load();
    await host.start(['osc-one.pptx', 'osc-two.pptx']);
    const oscPort = await freeUdpPort();
    // On the network too, so that a sender of this computer's network address is a stranger.
    remote = new Remote(await freePort(), {}, ['--lan', '--osc-port', String(oscPort)]);
    await remote.start();
    key = remote.makeKey('OSC tests');
    desk = new Desk(oscPort);
    await desk.open();
    desk.send({ address: '/vistaplex/subscribe', args: [] });
  });

  after(async () => {
    desk?.close();
    await remote?.stop();
    await host.stop();
  });

  test('a subscriber is told every row, typed as described, and the status says OSC is on', async () => {
    await desk.waitFor('/vistaplex/rows', 2);
    const rows = await rowsByNumber();
    for (const number of [1, 2]) {
      const row = rows.get(number);
      assert.deepEqual(await desk.waitFor(`/vistaplex/row/${number}/slide`, row.slide), { type: 'i', value: row.slide });
      assert.deepEqual(await desk.waitFor(`/vistaplex/row/${number}/count`, row.slides), { type: 'i', value: row.slides });
      assert.deepEqual(await desk.waitFor(`/vistaplex/row/${number}/mode`, row.mode), { type: 's', value: 'running' });
      assert.deepEqual(await desk.waitFor(`/vistaplex/row/${number}/title`, row.title), { type: 's', value: row.title });
    }
    const { body } = await call('GET', '/api/status');
    assert.equal(body.osc.port, desk.port);
    assert.equal(desk.unreadable, 0);
  });

  test('next on row 2 moves only that show, and its feedback arrives', async () => {
    const before = await rowsByNumber();
    desk.send({ address: '/vistaplex/row/2/next', args: [] });
    await desk.waitFor('/vistaplex/row/2/slide', before.get(2).slide + 1);
    const shows = host.shows();
    assert.equal(Number(shows.get(2).slide), before.get(2).slide + 1);
    assert.equal(Number(shows.get(1).slide), before.get(1).slide);
  });

  test('goto, black, white and pause as integers, floats and switches, also in a bundle', async () => {
    desk.send({
      timeTag: osc.timeTag(0),
      packets: [
        { address: '/vistaplex/row/2/goto', args: [{ type: 'i', value: 3 }] },
        { address: '/vistaplex/row/1/black', args: [{ type: 'T', value: true }] },
      ],
    });
    await desk.waitFor('/vistaplex/row/2/slide', 3);
    await desk.waitFor('/vistaplex/row/1/mode', 'black');
    desk.send({ address: '/vistaplex/row/1/black', args: [{ type: 'F', value: false }] });
    await desk.waitFor('/vistaplex/row/1/mode', 'running');
    desk.send({ address: '/vistaplex/row/2/white', args: [{ type: 'f', value: 1 }] });
    await desk.waitFor('/vistaplex/row/2/mode', 'white');
    desk.send({ address: '/vistaplex/row/2/white', args: [{ type: 'i', value: 0 }] });
    await desk.waitFor('/vistaplex/row/2/mode', 'running');
    desk.send({ address: '/vistaplex/row/2/pause', args: [{ type: 'i', value: 1 }] });
    await desk.waitFor('/vistaplex/row/2/mode', 'paused');
    desk.send({ address: '/vistaplex/row/2/pause', args: [{ type: 'f', value: 0 }] });
    await desk.waitFor('/vistaplex/row/2/mode', 'running');
    desk.send({ address: '/vistaplex/row/2/goto', args: [{ type: 'f', value: 1 }] });
    await desk.waitFor('/vistaplex/row/2/slide', 1);
  });

  test('malformed, oversized, unknown and mistyped packets are dropped and counted, never acted on', async () => {
    const { body: before } = await call('GET', '/api/status');
    const slide = desk.latest('/vistaplex/row/2/slide').value;
    const next = Buffer.from(osc.writePacket({ address: '/vistaplex/row/2/next', args: [] }));
    const oversized = Buffer.from(osc.writePacket({ address: '/vistaplex/row/2/next', args: [{ type: 's', value: 'x'.repeat(1600) }] }));
    const dropped = [
      next.subarray(0, next.length - 4),                                          // cut off
      Buffer.concat([next, Buffer.from([1, 2])]),                                 // misaligned
      oversized,                                                                  // over 1,500 bytes
      Buffer.from(osc.writePacket({ address: '/vistaplex/row/2/jump', args: [] })),                     // unknown address
      Buffer.from(osc.writePacket({ address: '/vistaplex/row/2/goto', args: [{ type: 's', value: '3' }] })),  // wrong type
      Buffer.from(osc.writePacket({ address: '/vistaplex/row/2/goto', args: [{ type: 'f', value: 2.5 }] })), // not whole
      Buffer.from(osc.writePacket({ address: '/vistaplex/row/2/black', args: [{ type: 'i', value: 2 }] })),  // not a switch
      Buffer.from(osc.writePacket({ address: '/vistaplex/row/2/next', args: [{ type: 'd', value: 1 }] })),   // a double
      // One refused message drops its whole bundle: the next inside it does not run.
      Buffer.from(osc.writePacket({ timeTag: osc.timeTag(0), packets: [
        { address: '/vistaplex/row/2/next', args: [] }, { address: '/vistaplex/nothing', args: [] }] })),
    ];
    for (const bytes of dropped) desk.sendBytes(bytes);
    desk.sendBytes(next);
    await desk.waitFor('/vistaplex/row/2/slide', slide + 1);
    await sleep(1000);  // a wrongly run command of the dropped ones would have shown by now
    assert.equal(desk.latest('/vistaplex/row/2/slide').value, slide + 1);
    const { body: status } = await call('GET', '/api/status');
    assert.equal(status.osc.dropped - before.osc.dropped, dropped.length);
    assert.equal(status.osc.received - before.osc.received, dropped.length + 1);
    assert.equal(status.osc.commands - before.osc.commands, 1);
  });

  test('a sender on the network that the remote does not list is dropped and counted', async (t) => {
    const address = Object.values(os.networkInterfaces()).flat().find((each) => each.family === 'IPv4' && !each.internal)?.address;
    if (!address) return t.skip('this computer has no network address besides loopback');
    const stranger = dgram.createSocket('udp4');
    await new Promise((resolve) => stranger.bind(0, address, resolve));
    try {
      const { body: before } = await call('GET', '/api/status');
      const slide = desk.latest('/vistaplex/row/2/slide').value;
      stranger.send(Buffer.from(osc.writePacket({ address: '/vistaplex/row/2/next', args: [] })), desk.port, address);
      const until = Date.now() + 30000;
      let status = before;
      while (status.osc.received === before.osc.received && Date.now() < until) {
        await sleep(100);
        status = (await call('GET', '/api/status')).body;
      }
      assert.equal(status.osc.received - before.osc.received, 1, 'the packet did not arrive');
      assert.equal(status.osc.dropped - before.osc.dropped, 1);
      assert.equal(status.osc.commands, before.osc.commands);
      await sleep(1000);
      assert.equal(desk.latest('/vistaplex/row/2/slide').value, slide);
    } finally {
      stranger.close();
    }
  });

  test('session end closes every show, and the subscriber is told', async () => {
    desk.send({ address: '/vistaplex/session/end', args: [] });
    await desk.waitFor('/vistaplex/rows', 0);
    assert.equal(desk.latest('/vistaplex/row/1/mode').value, 'ended');
    assert.equal(desk.latest('/vistaplex/row/2/mode').value, 'ended');
  });
});
