# Shared build settings and helpers for every target of the project.

add_library(aquarium_warnings INTERFACE)
target_compile_options(aquarium_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(AQUARIUM_WERROR)
  target_compile_options(aquarium_warnings INTERFACE -Werror)
endif()
# GCC 12 at -O3 (Release) inlines std::string's concatenation far enough to warn -Wrestrict about
# overlaps that cannot happen (a known false alarm of GCC 12); other builds keep the warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(aquarium_warnings INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
endif()

if(AQUARIUM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)
pkg_check_modules(LIBSECRET IMPORTED_TARGET libsecret-1)
find_package(OpenSSL REQUIRED)
find_package(httplib CONFIG QUIET)
if(NOT TARGET httplib::httplib)
  # Debian ships httplib split into a header and a compiled library; its pkg-config file carries
  # the feature defines the library was built with, which every includer must share.
  pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  add_library(httplib::httplib INTERFACE IMPORTED)
  target_link_libraries(httplib::httplib INTERFACE PkgConfig::CPPHTTPLIB)
endif()

# aquarium_library(NAME DIR [DEPS ...]): a static library of every source under DIR.
# Sources are globbed so that new files need no edit here.
function(aquarium_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE aquarium_warnings)
  endif()
endfunction()
