# The SDL window back end (platform/sdl_*.cpp) as a module of its own,
# zk_window.so, that a program loads only when it opens a window
# (platform/window_module.hpp): command-line modes and headless runs never
# load SDL and the libraries it needs.
#
# The module calls back into the program for the rest of the platform
# layer, so every program that links zk_platform exports the platform's
# functions (window_exports.list).  It is built beside the programs; an
# installation puts it into ZK_WINDOW_MODULE_DIR (relative: under the
# install prefix), which the programs look up from their own folder
# (CMAKE_INSTALL_BINDIR) first and then as an absolute path.
include(GNUInstallDirs)
set(ZK_WINDOW_MODULE_DIR "${CMAKE_INSTALL_LIBDIR}/zank-kestrin/modules" CACHE STRING
    "Folder of the window module zk_window.so once installed (relative: under the install prefix)")
if(IS_ABSOLUTE "${ZK_WINDOW_MODULE_DIR}")
  set(zk_window_module_absolute "${ZK_WINDOW_MODULE_DIR}")
else()
  set(zk_window_module_absolute "${CMAKE_INSTALL_PREFIX}/${ZK_WINDOW_MODULE_DIR}")
endif()
file(RELATIVE_PATH zk_window_module_relative "${CMAKE_INSTALL_FULL_BINDIR}" "${zk_window_module_absolute}")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/platform/window_module.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             ZK_WINDOW_MODULE_RELATIVE="${zk_window_module_relative}"
             ZK_WINDOW_MODULE_ABSOLUTE="${zk_window_module_absolute}")

# What only the window uses of the rest of the platform is built into it (a
# program need not have it).
add_library(zk_window MODULE ${zk_sdl_sources} platform/picture_scaler.cpp platform/window_scale.cpp
            platform/video_start_env.cpp)
set_target_properties(zk_window PROPERTIES PREFIX "" OUTPUT_NAME zk_window
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
                      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(zk_window PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(zk_window PRIVATE PkgConfig::SDL2)
# Its own names bound when it is loaded (a name missing from the program
# fails the loading, not a later call); the window library's stay lazy.
target_link_options(zk_window PRIVATE "LINKER:-z,now")
target_link_options(zk_platform INTERFACE "LINKER:--dynamic-list=${CMAKE_SOURCE_DIR}/cmake/window_exports.list")

# A copy of the module in the current build folder for the programs built
# there (tests, benchmarks), which look for it beside themselves; OUT names
# the target that makes it, for add_dependencies.
function(zk_window_module_here out)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/zk_window.so)
  file(RELATIVE_PATH folder ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  string(MAKE_C_IDENTIFIER "zk_window_in_${folder}" name)
  add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:zk_window> ${copy}
                     DEPENDS zk_window)
  add_custom_target(${name} DEPENDS ${copy})
  set(${out} ${name} PARENT_SCOPE)
endfunction()
