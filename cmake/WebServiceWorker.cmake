# cmake -DDIR=<web build folder> -DTEMPLATE=<web/service-worker.js> -P WebServiceWorker.cmake
# Writes DIR/service-worker.js from the template with the files it keeps (the page, its scripts,
# the manifest and icons, the game's .js, .wasm and .data, the list of files and what comes after
# the title under late/; not the compressed copies, which a server sends under the same names) and
# a version that is a digest of them all, so that any change in a build gives the worker a new
# cache. Rewritten only when it changes.
file(GLOB fr_files RELATIVE "${DIR}" LIST_DIRECTORIES false
  "${DIR}/index.html" "${DIR}/loading.js" "${DIR}/store.js" "${DIR}/manifest.webmanifest"
  "${DIR}/icons/*/apps/*.png" "${DIR}/fingertip-rally*.js" "${DIR}/fingertip-rally*.wasm"
  "${DIR}/fingertip-rally*.data" "${DIR}/fingertip-rally-files.json")
file(GLOB_RECURSE fr_late_files RELATIVE "${DIR}" LIST_DIRECTORIES false "${DIR}/late/*")
list(FILTER fr_late_files EXCLUDE REGEX "\\.(br|gz)$")
list(APPEND fr_files ${fr_late_files})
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
