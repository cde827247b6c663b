// Links to the page with a setup, and with edited shaders when asked, in the address.
//   #z=CODE      the setup (and shaders) as JSON {"setup": {...}, "shaders": {NAME: TEXT}},
//                compressed (raw deflate) and written in base64url: what "Copy link" makes
//   #setup=CODE  the setup's compact JSON in base64url, uncompressed: older links, still read
// The page starts the program with the link's setup (`--setup /setups/from-link.json`, read
// by the program's own reader) once the browser has unpacked it; a link pasted into the open
// tab is loaded the same way. The address changes only on "Copy link" (and loses its setup
// on "Reset to start"): it does not follow every change on screen.
'use strict';

(() => {
  const linkSetupFile = '/setups/from-link.json';
  // The shader files a link may carry, in the folder where the program (and F5) reads them.
  const shaderFiles = ['LumaKit.glsl', 'MyShadersDemo.glsl'];
  const shaderFolder = '/';
  // A link unpacks to at most this many bytes: a setup is at most 1 MiB, the shaders far less.
  const maxUnpacked = 4 * 1024 * 1024;

  const page = () => window.litscenePage;
  const say = (text, isError = false) => page().showLine(text, isError);

  class LinkError extends Error {}

  function toBase64url(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 8192)
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64url(code) {
    let binary = null;
    try {
      if (/^[A-Za-z0-9_-]*$/.test(code)) binary = atob(code.replace(/-/g, '+').replace(/_/g, '/'));
    } catch (e) {
      binary = null;  // a length no base64 has
    }
    if (binary === null) throw new LinkError('it is not base64url');
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
  }

  function utf8(bytes) {
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch (e) {
      throw new LinkError('it is not UTF-8 text');
    }
  }

  const compressed = typeof CompressionStream === 'function' && typeof DecompressionStream === 'function';

  async function deflate(text) {
    const stream = new Blob([new TextEncoder().encode(text)]).stream()
      .pipeThrough(new CompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // Unpacks chunk by chunk, so that a small link cannot fill the memory.
  async function inflate(bytes) {
    if (!compressed) throw new LinkError('this browser cannot unpack compressed links');
    const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    const chunks = [];
    let size = 0;
    for (;;) {
      let part;
      try {
        part = await reader.read();
      } catch (e) {
        throw new LinkError('its compressed data is broken');
      }
      if (part.done) break;
      size += part.value.length;
      if (size > maxUnpacked) {
        reader.cancel();
        throw new LinkError('it unpacks to more than ' + maxUnpacked + ' bytes');
      }
      chunks.push(part.value);
    }
    const all = new Uint8Array(size);
    let at = 0;
    for (const chunk of chunks) {
      all.set(chunk, at);
      at += chunk.length;
    }
    return all;
  }

  // { setup: JSON text or null, shaders: { NAME: TEXT } or null } of a #z= link's JSON.
  function unpackJson(text) {
    let data;
    try {
      data = JSON.parse(text);
    } catch (e) {
      throw new LinkError('it is not JSON');
    }
    const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
    if (!isObject(data) || !isObject(data.setup)) throw new LinkError('it holds no setup');
    let shaders = null;
    if (data.shaders !== undefined) {
      if (!isObject(data.shaders)) throw new LinkError('its shaders are not a list of files');
      for (const [name, source] of Object.entries(data.shaders)) {
        if (!shaderFiles.includes(name)) throw new LinkError('it names a shader file the page has not: ' + JSON.stringify(name));
        if (typeof source !== 'string') throw new LinkError('its shader ' + name + ' is not text');
      }
      shaders = Object.keys(data.shaders).length ? data.shaders : null;
    }
    return { setup: JSON.stringify(data.setup), shaders };
  }

  // The link in the address: null when it holds none; throws a LinkError when it is broken.
  async function readAddress(hash) {
    const match = /^#(setup|z)=(.*)$/s.exec(hash);
    if (!match) return null;
    const bytes = fromBase64url(match[2]);
    if (match[1] === 'setup') return { setup: utf8(bytes), shaders: null };
    return unpackJson(utf8(await inflate(bytes)));
  }

  async function linkFor(setup, shaders) {
    const base = location.href.split('#')[0];
    if (!compressed) {
      if (shaders) say('This browser cannot pack links: the link carries the setup alone.', true);
      return base + '#setup=' + toBase64url(new TextEncoder().encode(setup));
    }
    let json = '{"setup":' + setup;
    if (shaders) json += ',"shaders":' + JSON.stringify(shaders);
    return base + '#z=' + toBase64url(await deflate(json + '}'));
  }

  // The setup on screen for a link: files dropped into the program's memory (/dropped/N/NAME)
  // cannot travel, so the pictures and the model that name one are left out, each said once.
  function travellingSetup() {
    const setup = JSON.parse(Module.UTF8ToString(Module._litscene_setup_json()));
    const behind = [];
    const dropped = (file) => {
      const match = typeof file === 'string' && /^\/dropped\/\d+\/(.+)$/.exec(file);
      if (match && !behind.includes(match[1])) behind.push(match[1]);
      return !!match;
    };
    if (setup.model && dropped(setup.model.file)) setup.model = null;
    for (const [object, file] of Object.entries(setup.pictures || {}))
      if (dropped(file)) delete setup.pictures[object];
    // A file's name is outside text: its control characters are shown escaped.
    const shown = (name) => name.replace(/[\x00-\x1f\x7f]/g, (c) => '\\x' + c.charCodeAt(0).toString(16).padStart(2, '0'));
    for (const name of behind) say(shown(name) + ' stays behind: dropped files cannot travel in a link.');
    return JSON.stringify(setup);
  }

  // The program's shader files as packed, before a link or a test changed them.
  const packedShaders = {};

  // The edited shaders: the editor's, or without an editor the files F5 reads that differ
  // from the packed ones; null when nothing is edited.
  function editedShaders() {
    if (window.litsceneShaders) return window.litsceneShaders.edited();
    const edited = {};
    for (const name of shaderFiles) {
      if (!Module.FS.analyzePath(shaderFolder + name).exists) continue;
      const text = Module.FS.readFile(shaderFolder + name, { encoding: 'utf8' });
      if (text !== packedShaders[name]) edited[name] = text;
    }
    return Object.keys(edited).length ? edited : null;
  }

  async function copyLink(withShaders) {
    const setup = travellingSetup();
    let shaders = null;
    if (withShaders) {
      shaders = editedShaders();
      if (!shaders) say('The shaders are not edited: the link carries the setup alone.');
    }
    const link = await linkFor(setup, shaders);
    history.replaceState(null, '', link);
    const what = shaders ? 'this setup and these shaders' : 'this setup';
    try {
      await navigator.clipboard.writeText(link);
      say('Link copied: it opens the page with ' + what + '.');
    } catch (e) {
      say('The address now holds ' + what + ': copy it from there.');
    }
  }

  function writeFile(path, text) {
    const folder = path.slice(0, path.lastIndexOf('/'));
    if (folder && !Module.FS.analyzePath(folder).exists) Module.FS.mkdir(folder);
    Module.FS.writeFile(path, text);
  }

  // A link pasted into the open tab: its setup through the program's reader, as at start; its
  // shaders into the editor, or into the files, rebuilt as F5 does.
  function applyLink(link) {
    writeFile(linkSetupFile, link.setup);
    Module.ccall('litscene_load_setup_file', 'number', ['string'], [linkSetupFile]);
    if (!link.shaders) return;
    if (window.litsceneShaders) {
      window.litsceneShaders.load(link.shaders);
      return;
    }
    for (const [name, text] of Object.entries(link.shaders)) writeFile(shaderFolder + name, text);
    Module._litscene_reload_shaders();
  }

  let startLink = null;   // the link the page started with
  let pendingLink = null;  // a link pasted before the program ran

  window.addEventListener('hashchange', async () => {
    const hash = location.hash;
    let link;
    try {
      link = await readAddress(hash);
    } catch (e) {
      if (!(e instanceof LinkError)) throw e;
      say('The link in the address cannot be read: ' + e.message + '. The setup on screen stays.', true);
      return;
    }
    // Unpacking takes a moment: a link pasted after this one wins.
    if (!link || location.hash !== hash) return;
    if (page().isRunning()) applyLink(link);
    else pendingLink = link;
  });

  window.litsceneLinks = {
    // The program's arguments for the link in the address (called once, by page.js, before
    // the program is loaded); a broken link is said and left out, so that the program starts
    // as without one.
    async start() {
      page().onRunning(whenRunning);
      try {
        startLink = await readAddress(location.hash);
      } catch (e) {
        if (!(e instanceof LinkError)) throw e;
        say('The link in the address cannot be read: ' + e.message + '. The program starts with its usual setup.', true);
      }
      return startLink ? ['--setup', linkSetupFile] : [];
    },

    // Before main: the link's setup file and, without an editor, its shader files.
    beforeMain(FS) {
      for (const name of shaderFiles) {
        try {
          packedShaders[name] = FS.readFile(shaderFolder + name, { encoding: 'utf8' });
        } catch (e) {
          packedShaders[name] = null;  // not packed: the program says so itself
        }
      }
      if (!startLink) return;
      writeFile(linkSetupFile, startLink.setup);
      if (startLink.shaders && !window.litsceneShaders)
        for (const [name, text] of Object.entries(startLink.shaders)) writeFile(shaderFolder + name, text);
    },

    // "Reset to start" (the page's button or the panel's): the address keeps no setup.
    setupReset() {
      if (location.hash) history.replaceState(null, '', location.href.split('#')[0]);
    },
  };

  function whenRunning() {
    if (startLink && startLink.shaders && window.litsceneShaders) window.litsceneShaders.load(startLink.shaders);
    if (pendingLink) applyLink(pendingLink);
    pendingLink = null;
    document.getElementById('setup-link').addEventListener('click', () => copyLink(false));
    document.getElementById('setup-link-shaders').addEventListener('click', () => copyLink(true));
    document.getElementById('setup-reset').addEventListener('click', () => window.litsceneLinks.setupReset());
  }
})();
