# Writes the service worker with a version drawn from the built files, so a
# new build replaces what browsers keep offline. -DSITE=<folder> -DTEMPLATE=<sw.js.in>
set(digest "")
foreach(name pipfruit.js pipfruit.wasm pipfruit.data index.html pipfruit.css pipfruit-audio.js pipfruit-page.js)
  file(SHA256 ${SITE}/${name} one)
  string(APPEND digest ${one})
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 PIPFRUIT_SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
