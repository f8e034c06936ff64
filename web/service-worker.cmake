# Writes DIR/sw.js, the service worker of the page built in DIR, from sw.js.in: the files it
# keeps offline and the build's key, a digest of those files, so that any change to one of them
# makes a new worker and a new cache.
#   cmake -DDIR=build-web -P web/service-worker.cmake
if(NOT DIR)
  message(FATAL_ERROR "usage: cmake -DDIR=FOLDER -P service-worker.cmake")
endif()
# What the page loads: itself, the game's script, code and packed content, the manifest and the
# icons. The screenshots are the install prompt's alone, shown only online.
set(FILES index.html index.js index.wasm index.data manifest.webmanifest icon-192.png icon-512.png)
set(digests "")
set(quoted "")
foreach(file ${FILES})
  file(SHA256 ${DIR}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 key "${digests}")
string(SUBSTRING ${key} 0 16 LOOPLINE_BUILD)
list(JOIN quoted ", " LOOPLINE_FILES)
configure_file(${CMAKE_CURRENT_LIST_DIR}/sw.js.in ${DIR}/sw.js @ONLY)
