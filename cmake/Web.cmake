# The game in a web page, built with emscripten (bash scripts/web.sh sets it up and runs it): the
# engine, the game and the window in one executable, linked to rescuerig.js and rescuerig.wasm
# with the content preloaded in rescuerig.data, beside our own page from web/. The libraries come
# from scripts/web-libs.sh (RR_WEB_LIBS: their folders); the headers of glm, nlohmann-json, fmt,
# spdlog and stb are Debian's own, of the same versions.

set(RR_WEB_LIBS "" CACHE STRING "Folders of the libraries built for the web (include/ and lib/ in each)")
set(RR_WEB_PAGE ${CMAKE_BINARY_DIR}/page)

# Debian's header-only libraries, seen through a folder of their own: /usr/include as a whole
# would put the desktop's C library in front of emscripten's.
set(RR_DEBIAN_HEADERS ${CMAKE_BINARY_DIR}/debian-include)
foreach(dir glm nlohmann fmt spdlog stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: bash scripts/setup.sh installs it")
  endif()
  file(MAKE_DIRECTORY ${RR_DEBIAN_HEADERS})
  file(CREATE_LINK /usr/include/${dir} ${RR_DEBIAN_HEADERS}/${dir} SYMBOLIC)
endforeach()

set(RR_WEB_INCLUDES ${CMAKE_SOURCE_DIR}/web/compat ${CMAKE_SOURCE_DIR})
set(RR_WEB_LINK_DIRS "")
foreach(lib ${RR_WEB_LIBS})
  list(APPEND RR_WEB_INCLUDES ${lib}/include)
  list(APPEND RR_WEB_LINK_DIRS ${lib}/lib)
endforeach()
foreach(sub SDL2 bullet)
  foreach(lib ${RR_WEB_LIBS})
    if(EXISTS ${lib}/include/${sub})
      list(APPEND RR_WEB_INCLUDES ${lib}/include/${sub})
    endif()
  endforeach()
endforeach()

# Everything the desktop's engine, window and game build from, less the headless simulator.
file(GLOB_RECURSE RR_WEB_SOURCES CONFIGURE_DEPENDS platform/*.cpp game/*.cpp)
list(FILTER RR_WEB_SOURCES EXCLUDE REGEX "/platform/sim/")
add_executable(rescuerig app/web/WebMain.cpp app/DataFolder.cpp ${RR_WEB_SOURCES})
target_include_directories(rescuerig PRIVATE ${RR_WEB_INCLUDES})
target_include_directories(rescuerig SYSTEM PRIVATE ${RR_DEBIAN_HEADERS} ${RR_DEBIAN_HEADERS}/stb)
target_compile_definitions(rescuerig PRIVATE GLM_FORCE_XYZW_ONLY SPDLOG_FMT_EXTERNAL SPDLOG_COMPILED_LIB
  RR_HAS_WINDOW=1 RR_HAS_SOUND=1)
# The headers nearly every file reads, compiled once: the build takes about a third less time.
target_precompile_headers(rescuerig PRIVATE <algorithm> <cmath> <filesystem> <functional> <map> <memory>
  <optional> <string> <vector> <fmt/format.h> <glm/glm.hpp> <nlohmann/json.hpp>)
# The engine reports a component's failure by catching what it throws, so exceptions stay on.
target_compile_options(rescuerig PRIVATE -fexceptions)

set(RR_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(RR_FONT_REGULAR /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
# By their files' full paths: emcc reads -lSDL2 as a request for its own SDL port, which it
# would download.
set(RR_WEB_ARCHIVES "")
foreach(name SDL2_mixer SDL2 BulletDynamics BulletCollision LinearMath sqlite3 spdlog fmt)
  find_file(RR_WEB_ARCHIVE_${name} lib${name}.a PATHS ${RR_WEB_LINK_DIRS} NO_CACHE NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT RR_WEB_ARCHIVE_${name})
    message(FATAL_ERROR "lib${name}.a is not in RR_WEB_LIBS: build with bash scripts/web.sh")
  endif()
  list(APPEND RR_WEB_ARCHIVES ${RR_WEB_ARCHIVE_${name}})
endforeach()
target_link_libraries(rescuerig PRIVATE ${RR_WEB_ARCHIVES} idbfs.js)
# The helpers of emscripten's that SDL's code calls: autoResumeAudioContext starts Web Audio at
# the player's first touch. In a response file, since a "$" does not come through make and the
# shell whole.
file(WRITE ${CMAKE_BINARY_DIR}/sdl-helpers.rsp "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[$autoResumeAudioContext,$dynCall]\n")
target_link_options(rescuerig PRIVATE
  -fexceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency,UTF8ToString]
  "@${CMAKE_BINARY_DIR}/sdl-helpers.rsp"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/saves.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${RR_FONT}@${RR_FONT}"
  "SHELL:--preload-file ${RR_FONT_REGULAR}@${RR_FONT_REGULAR}")
# The content is packed at link time, so a changed scene links anew.
file(GLOB_RECURSE RR_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_target_properties(rescuerig PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${RR_WEB_PAGE}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/saves.js;${RR_WEB_CONTENT}")

add_custom_command(TARGET rescuerig POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DPAGE=${RR_WEB_PAGE} -P ${CMAKE_SOURCE_DIR}/cmake/WebSizes.cmake)

# Our own page beside the game's files.
file(GLOB RR_WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
add_custom_target(rr_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${RR_WEB_PAGE_FILES} ${RR_WEB_PAGE}
  DEPENDS ${RR_WEB_PAGE_FILES})
add_dependencies(rescuerig rr_web_page)
