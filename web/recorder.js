// The page's recorder of the shell's input, window.vantrelRecorder, which the page's Record and
// Replay buttons use. Linked into the program's script after it (--post-js), so it reaches the
// program's exported functions and its file system:
//   start()        starts the shell anew and records what it takes, frame for frame;
//   download()     saves the recording so far as a file (vantrel.vrec), the same text as the
//                  desktop's --record writes, which every build replays to the same frames;
//   replay(bytes)  starts the shell anew and plays a recording into it; the shell goes on live
//                  after its last line. A recording the shell refuses throws an Error with the
//                  line that says what and where.
(function () {
  window.vantrelRecorder = {
    start: function () {
      Module['_vantrel_record']();
    },
    download: function () {
      var text = UTF8ToString(Module['_vantrel_recording']());
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
      link.download = 'vantrel.vrec';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
    },
    replay: function (bytes) {
      var path = UTF8ToString(Module['_vantrel_replay_file']());
      FS.writeFile(path, bytes);
      var error = UTF8ToString(Module['_vantrel_replay']());
      FS.unlink(path);
      if (error) throw new Error(error);
    },
  };
  if (window.vantrelPage && window.vantrelPage.offerRecorder) window.vantrelPage.offerRecorder();
})();
