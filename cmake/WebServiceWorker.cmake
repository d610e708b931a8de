# cmake -DDIR=<web build folder> -DTEMPLATE=<web/service-worker.js> -P WebServiceWorker.cmake
# Writes DIR/service-worker.js from the template with the files it keeps (the page, its scripts,
# the manifest and icons, and the game's .js, .wasm and .data) and a version that is a digest of
# them all, so that any change in a build gives the worker a new cache. Rewritten only when it
# changes.
file(GLOB fr_files RELATIVE "${DIR}" LIST_DIRECTORIES false
  "${DIR}/index.html" "${DIR}/store.js" "${DIR}/manifest.webmanifest" "${DIR}/icons/*/apps/*.png"
  "${DIR}/fingertip-rally*.js" "${DIR}/fingertip-rally*.wasm" "${DIR}/fingertip-rally*.data")
list(SORT fr_files)
set(fr_digests "")
foreach(fr_file IN LISTS fr_files)
  file(SHA256 "${DIR}/${fr_file}" fr_digest)
  string(APPEND fr_digests "${fr_file} ${fr_digest}\n")
endforeach()
string(SHA256 fr_version "${fr_digests}")
string(SUBSTRING "${fr_version}" 0 16 FR_WEB_VERSION)
list(JOIN fr_files " " FR_WEB_FILES)
configure_file("${TEMPLATE}" "${DIR}/service-worker.js" @ONLY)
