# The browser build of both programs (Emscripten; tools/web.sh runs it):
# each program becomes a page <game>.html with its <game>.js, <game>.wasm
# and, when it ships files, <game>.data.
#
#   ASYNCIFY             the programs' waits suspend them and give the
#                        browser its thread, so their loops stay as written
#                        (platform/web_host.cpp); the saved stack of a wait
#                        deep in a modal window needs more than the default
#   EXIT_RUNTIME         exit() runs the exit steps, as on the desktop
#   IDBFS                the current directory is kept in IndexedDB
set(zk_web_link_options
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  "-sASYNCIFY_IMPORTS=['zk_web_wait','zk_web_sleep','zk_web_import_files']"
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=['_main','_zk_web_fill_audio','_zk_web_check_import','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['FS']"
  --js-library ${CMAKE_SOURCE_DIR}/platform/web_host.js)

# The page of each game is tools/web/shell.html with its name filled in.
foreach(game zank kestrin)
  set(GAME ${game})
  configure_file(${CMAKE_SOURCE_DIR}/tools/web/shell.html ${CMAKE_BINARY_DIR}/${game}.html @ONLY)
  set_target_properties(${game} PROPERTIES SUFFIX ".js" LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web_host.js)
  target_link_options(${game} PRIVATE ${zk_web_link_options})
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/tools/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)

# The card game's documentation file is there from the start (placed in the
# player's folder by the page when missing or different).
if(EXISTS ${CMAKE_SOURCE_DIR}/zank/Zank.Doc)
  target_link_options(zank PRIVATE --preload-file ${CMAKE_SOURCE_DIR}/zank/Zank.Doc@/shipped/Zank.Doc)
  set_property(TARGET zank APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/zank/Zank.Doc)
endif()
