# The libraries the engine links: rr_sqlite, rr_fmt and rr_bullet, and whether the headless
# programs can have the C++ runtime linked in (RR_STATIC_CXX). Each shared library costs every
# start of a program, a simulator script's too, the binding of its symbols one by one: SQLite
# comes from Debian's static archive, spdlog (two files log through it) from its headers, and
# Bullet and fmt from static archives built from Debian's own sources (scripts/native-libs.sh,
# which scripts/build.sh runs) when RR_NATIVE_LIBS names their folders; else from Debian's
# shared libraries, and the C++ runtime stays shared with them.

set(RR_NATIVE_LIBS "" CACHE STRING "Folders of Bullet and fmt as static archives (scripts/native-libs.sh)")

find_library(RR_SQLITE_ARCHIVE libsqlite3.a)
if(RR_SQLITE_ARCHIVE)
  add_library(rr_sqlite INTERFACE)
  target_include_directories(rr_sqlite INTERFACE ${SQLite3_INCLUDE_DIRS})
  target_link_libraries(rr_sqlite INTERFACE ${RR_SQLITE_ARCHIVE} ${CMAKE_DL_LIBS} m)
else()
  add_library(rr_sqlite ALIAS SQLite::SQLite3)
endif()

set(RR_NATIVE_LIB_DIRS "")
foreach(dir ${RR_NATIVE_LIBS})
  list(APPEND RR_NATIVE_LIB_DIRS ${dir}/lib)
endforeach()
set(RR_NATIVE_FOUND ON)
foreach(name BulletDynamics BulletCollision LinearMath fmt)
  find_library(RR_NATIVE_${name} lib${name}.a PATHS ${RR_NATIVE_LIB_DIRS} NO_DEFAULT_PATH NO_CACHE)
  if(NOT RR_NATIVE_${name})
    set(RR_NATIVE_FOUND OFF)
  endif()
endforeach()

add_library(rr_bullet INTERFACE)
target_include_directories(rr_bullet INTERFACE ${BULLET_INCLUDE_DIRS})
if(RR_NATIVE_FOUND)
  message(STATUS "Bullet and fmt: static archives from ${RR_NATIVE_LIBS}")
  target_link_libraries(rr_bullet INTERFACE ${RR_NATIVE_BulletDynamics} ${RR_NATIVE_BulletCollision}
    ${RR_NATIVE_LinearMath})
  add_library(rr_fmt INTERFACE)
  get_target_property(RR_FMT_INCLUDE_DIRS fmt::fmt INTERFACE_INCLUDE_DIRECTORIES)
  target_include_directories(rr_fmt INTERFACE ${RR_FMT_INCLUDE_DIRS})
  target_link_libraries(rr_fmt INTERFACE ${RR_NATIVE_fmt})
else()
  target_link_libraries(rr_bullet INTERFACE ${BULLET_LIBRARIES})
  add_library(rr_fmt ALIAS fmt::fmt)
endif()

# With no C++ library left shared, a program without the window links the C++ runtime in too
# (the window's drivers are C++ and load their own). Not under the sanitizers, which want it shared.
if(RR_NATIVE_FOUND AND NOT RR_SANITIZE AND NOT RR_FUZZ)
  set(RR_STATIC_CXX ON)
else()
  set(RR_STATIC_CXX OFF)
endif()
