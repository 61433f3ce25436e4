// Starts the game in the page: checks that the browser draws WebGL 2, fetches the game's code and
// content behind a loading bar, hands them to the game (rescuerig.js), and turns the browser's
// back button into the game's back key. window.rescueRig tells how the game is doing, for a
// person at the console and for the web test.
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var barFill = document.getElementById('bar-fill');
  var loadingText = document.getElementById('loading-text');

  // What the page knows of the game: 'loading', 'playing', 'ended' or 'failed'; the time each
  // of the last frames took to play and draw, in milliseconds; whether saved files are being
  // written to the browser's storage.
  var frameTimes = [];
  var status = { state: 'loading', message: '' };
  window.rescueRig = {
    state: function () { return status.state; },
    message: function () { return status.message; },
    frameTimes: function () { return frameTimes.slice(); },
    savingFiles: function () { return !!(window.Module && Module.savingFiles && Module.savingFiles()); },
  };

  function showMessage(state, title, text) {
    status.state = state;
    status.message = text;
    loading.hidden = true;
    document.getElementById('message-title').textContent = title;
    document.getElementById('message-text').textContent = text;
    document.getElementById('message').hidden = false;
  }

  function hasWebGl2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGl2()) {
    showMessage('failed', 'WebGL 2 is missing',
      'Rescue Rig draws with WebGL 2, which this browser does not offer or has turned off. ' +
      'Open the page in a current Chrome, Firefox, Safari or Edge, with hardware acceleration on.');
    return;
  }

  // Fetches the files with one bar for all of them, their sizes known from sizes.json (written
  // by the build): a server that compresses them may not say their full size. Without it the
  // bar grows towards its end without reaching it before the files are in.
  function fetchAll(names) {
    return fetch('sizes.json').then(function (r) { return r.ok ? r.json() : {}; }, function () { return {}; })
      .then(function (sizes) { return fetchSized(names, sizes); });
  }
  function fetchSized(names, sizes) {
    var total = names.reduce(function (sum, name) { return sum + (sizes[name] || 0); }, 0);
    var known = names.every(function (name) { return sizes[name] > 0; });
    var loaded = names.map(function () { return 0; });
    function progress() {
      var sum = loaded.reduce(function (a, b) { return a + b; }, 0);
      var share = known ? Math.min(sum / total, 1) : 1 - Math.exp(-sum / 8e6);
      barFill.style.width = (share * 100).toFixed(1) + '%';
      loadingText.textContent = 'Loading… ' + (known ? Math.floor(share * 100) + ' %' : (sum / 1e6).toFixed(1) + ' MB');
    }
    return Promise.all(names.map(function (name) {
      return fetch(name).then(function (response) {
        if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
        return response;
      });
    })).then(function (responses) {
      return Promise.all(responses.map(function (response, i) {
        var reader = response.body.getReader(), parts = [];
        function read() {
          return reader.read().then(function (chunk) {
            if (chunk.done) return new Blob(parts).arrayBuffer();
            parts.push(chunk.value);
            loaded[i] += chunk.value.length;
            progress();
            return read();
          });
        }
        return read();
      }));
    });
  }

  // The browser's back button is the game's back key, as a phone's is: a history entry is kept
  // in hand (made at the first touch, when browsers allow it), and going back through it presses
  // the key and makes it anew.
  function pressBack() {
    ['keydown', 'keyup'].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'BrowserBack', code: 'BrowserBack' }));
    });
  }
  function keepBackInHand() {
    if (!history.state || !history.state.rescueRig) history.pushState({ rescueRig: true }, '');
  }
  ['pointerdown', 'keydown', 'touchstart'].forEach(function (type) {
    window.addEventListener(type, keepBackInHand, { capture: true, once: true });
  });
  window.addEventListener('popstate', function () {
    if (status.state !== 'playing') return;
    pressBack();
    keepBackInHand();
  });

  var frameStart = 0;
  window.Module = {
    canvas: canvas,
    preMainLoop: function () { frameStart = performance.now(); },
    postMainLoop: function () {
      frameTimes.push(performance.now() - frameStart);
      if (frameTimes.length > 600) frameTimes.shift();
    },
    onRuntimeInitialized: function () {
      status.state = 'playing';
      loading.hidden = true;
      canvas.focus();
    },
    // Called by the game when it ends: an empty message after the player left through Exit.
    gameEnded: function (error) {
      if (error) showMessage('failed', 'Rescue Rig could not start', error);
      else showMessage('ended', 'Thanks for playing', 'Reload the page to play again.');
    },
    onAbort: function (what) {
      showMessage('failed', 'Rescue Rig stopped', String(what));
    },
  };

  fetchAll(['rescuerig.wasm', 'rescuerig.data']).then(function (files) {
    loadingText.textContent = 'Starting…';
    Module.wasmBinary = files[0];
    Module.getPreloadedPackage = function () { return files[1]; };
    var script = document.createElement('script');
    script.src = 'rescuerig.js';
    script.onerror = function () { showMessage('failed', 'Rescue Rig could not load', 'rescuerig.js is missing.'); };
    document.body.appendChild(script);
  }).catch(function (error) {
    showMessage('failed', 'Rescue Rig could not load', String(error.message || error));
  });
})();
