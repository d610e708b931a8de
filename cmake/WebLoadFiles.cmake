# Run after the web build links (cmake/WebApp.cmake): puts the files the title does without under
# late/, as the game's file system has them; writes the page's list of what to load and how big
# each file is (fingertip-rally-files.json, read by web/loading.js); and makes the gzip and
# brotli copies beside the files that a server sends to a browser that takes them.
#   cmake -DWEB_DIR=<build folder> -DINSTALL_ROOT=<where the game's files are in the browser>
#         "-DLATE_SOURCES=<file>;..." "-DLATE_NAMES=<name under INSTALL_ROOT>;..."
#         -DGZIP=<gzip> -DBROTLI=<brotli> -P cmake/WebLoadFiles.cmake

function(json_file_entry url bytes out)
  set(${out} "{\"url\": \"${url}\", \"bytes\": ${bytes}}" PARENT_SCOPE)
endfunction()

set(late_entries "")
set(compressed index.html loading.js fingertip-rally.js fingertip-rally.wasm fingertip-rally.data
               fingertip-rally-files.json)
foreach(source name IN ZIP_LISTS LATE_SOURCES LATE_NAMES)
  file(MAKE_DIRECTORY "${WEB_DIR}/late")
  get_filename_component(folder "${WEB_DIR}/late/${name}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${source}" "${WEB_DIR}/late/${name}" ONLY_IF_DIFFERENT)
  file(SIZE "${source}" bytes)
  list(APPEND late_entries "{\"name\": \"${name}\", \"bytes\": ${bytes}}")
  # Ogg Vorbis is compressed already; gzip and brotli would only add a copy as large.
  if(NOT name MATCHES "\\.ogg$")
    list(APPEND compressed "late/${name}")
  endif()
endforeach()
list(JOIN late_entries ",\n      " late_list)

file(SIZE "${WEB_DIR}/fingertip-rally.wasm" code_bytes)
file(SIZE "${WEB_DIR}/fingertip-rally.data" data_bytes)
json_file_entry(fingertip-rally.wasm ${code_bytes} code)
json_file_entry(fingertip-rally.data ${data_bytes} data)
file(CONFIGURE OUTPUT "${WEB_DIR}/fingertip-rally-files.json" @ONLY CONTENT [[{
  "script": "fingertip-rally.js",
  "code": @code@,
  "data": @data@,
  "late": {
    "url": "late/",
    "into": "@INSTALL_ROOT@/",
    "files": [
      @late_list@
    ]
  }
}
]])

foreach(name IN LISTS compressed)
  set(file "${WEB_DIR}/${name}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: nothing to compress")
  endif()
  # Written to stdout, so that a copy is newer than its file and is not made again until the file changes.
  if("${file}" IS_NEWER_THAN "${file}.gz")
    execute_process(COMMAND "${GZIP}" -9 -n -c "${file}" OUTPUT_FILE "${file}.gz" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  if("${file}" IS_NEWER_THAN "${file}.br")
    execute_process(COMMAND "${BROTLI}" -q 11 -c "${file}" OUTPUT_FILE "${file}.br" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
