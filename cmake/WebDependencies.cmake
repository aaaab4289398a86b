# What the browser build links in place of the system libraries of the native
# build. Emscripten ships no zlib, minizip, pugixml, libpng or libjpeg, so they
# are compiled here from Debian's source packages, which configuring unpacks into
# POGWUMP_WEB_SOURCES once (platform/web/debian-sources.sh). RapidJSON
# (header-only) comes from the Debian package installed for the native build.
# libcurl is replaced by platform/web/OfflineCurl.cpp: a page cannot open
# sockets, and its HTTP requests go through the page's fetch instead.
set(POGWUMP_WEB_SOURCE_PACKAGES zlib pugixml libpng1.6 libjpeg-turbo)
set(POGWUMP_WEB_SOURCES "${CMAKE_BINARY_DIR}/debian-sources" CACHE PATH
    "Folder of the unpacked Debian source packages (${POGWUMP_WEB_SOURCE_PACKAGES})")
execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/platform/web/debian-sources.sh ${POGWUMP_WEB_SOURCES}
                        ${POGWUMP_WEB_SOURCE_PACKAGES}
                RESULT_VARIABLE sources_result)
if(NOT sources_result EQUAL 0)
  message(FATAL_ERROR "Debian's source packages ${POGWUMP_WEB_SOURCE_PACKAGES} could not be unpacked "
                      "into ${POGWUMP_WEB_SOURCES}")
endif()

# Host headers are looked up outside Emscripten's sysroot, and only single
# folders of them are put on the include path (never /usr/include itself, whose
# C library headers would shadow the sysroot's).
function(pogwump_host_path var file)
  find_path(${var} ${file} PATHS ${ARGN} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endfunction()
pogwump_host_path(HOST_RAPIDJSON_DIR rapidjson/document.h /usr/include)
pogwump_host_path(HOST_CURL_DIR curl/curl.h /usr/include/x86_64-linux-gnu /usr/include/aarch64-linux-gnu /usr/include)

# One folder per borrowed header tree, so that nothing else of /usr/include shows.
set(WEB_HEADER_DIR ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WEB_HEADER_DIR})
foreach(link rapidjson=${HOST_RAPIDJSON_DIR}/rapidjson curl=${HOST_CURL_DIR}/curl
             minizip=${POGWUMP_WEB_SOURCES}/zlib/contrib/minizip)
  string(REPLACE "=" ";" pair ${link})
  list(GET pair 0 name)
  list(GET pair 1 target)
  file(CREATE_LINK ${target} ${WEB_HEADER_DIR}/${name} SYMBOLIC)
endforeach()
set(RAPIDJSON_INCLUDE_DIR ${WEB_HEADER_DIR})

# Third-party code is compiled as its makers wrote it: no warnings of ours.
set(ZLIB_SRC ${POGWUMP_WEB_SOURCES}/zlib)
add_library(web_zlib STATIC
  ${ZLIB_SRC}/adler32.c ${ZLIB_SRC}/crc32.c ${ZLIB_SRC}/inffast.c ${ZLIB_SRC}/inflate.c
  ${ZLIB_SRC}/inftrees.c ${ZLIB_SRC}/zutil.c ${ZLIB_SRC}/uncompr.c ${ZLIB_SRC}/deflate.c
  ${ZLIB_SRC}/trees.c ${ZLIB_SRC}/compress.c)
target_include_directories(web_zlib SYSTEM PUBLIC ${ZLIB_SRC})
target_compile_options(web_zlib PRIVATE -w)
target_compile_definitions(web_zlib PUBLIC Z_HAVE_UNISTD_H)
add_library(ZLIB::ZLIB ALIAS web_zlib)

add_library(web_minizip STATIC ${ZLIB_SRC}/contrib/minizip/unzip.c ${ZLIB_SRC}/contrib/minizip/ioapi.c)
target_include_directories(web_minizip SYSTEM PUBLIC ${WEB_HEADER_DIR})
target_compile_options(web_minizip PRIVATE -w)
# Emscripten's C library has no fopen64 and friends; the plain calls are 64-bit.
target_compile_definitions(web_minizip PRIVATE USE_FILE32API NOCRYPT)
target_link_libraries(web_minizip PUBLIC web_zlib)
add_library(PkgConfig::MINIZIP ALIAS web_minizip)

add_library(web_pugixml STATIC ${POGWUMP_WEB_SOURCES}/pugixml/src/pugixml.cpp)
target_include_directories(web_pugixml SYSTEM PUBLIC ${POGWUMP_WEB_SOURCES}/pugixml/src)
target_compile_options(web_pugixml PRIVATE -w)
add_library(PkgConfig::PUGIXML ALIAS web_pugixml)

# libpng with the configuration its makers ship for ordinary builds.
set(PNG_SRC ${POGWUMP_WEB_SOURCES}/libpng1.6)
set(PNG_CONFIG_DIR ${CMAKE_BINARY_DIR}/libpng-config)
configure_file(${PNG_SRC}/scripts/pnglibconf.h.prebuilt ${PNG_CONFIG_DIR}/pnglibconf.h COPYONLY)
set(PNG_SOURCES)
foreach(name png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans
             pngwio pngwrite pngwtran pngwutil)
  list(APPEND PNG_SOURCES ${PNG_SRC}/${name}.c)
endforeach()
add_library(web_png STATIC ${PNG_SOURCES})
target_include_directories(web_png SYSTEM PUBLIC ${PNG_SRC} ${PNG_CONFIG_DIR})
target_compile_options(web_png PRIVATE -w)
target_compile_definitions(web_png PRIVATE PNG_ARM_NEON_OPT=0 PNG_INTEL_SSE_OPT=0)
target_link_libraries(web_png PUBLIC web_zlib)
add_library(PNG::PNG ALIAS web_png)

# libjpeg-turbo through its own build, which writes its configuration headers;
# the plain C code paths (no SIMD in WebAssembly's baseline).
include(ExternalProject)
set(JPEG_SRC ${POGWUMP_WEB_SOURCES}/libjpeg-turbo)
set(JPEG_BUILD ${CMAKE_BINARY_DIR}/libjpeg-turbo)
ExternalProject_Add(web_jpeg_build
  SOURCE_DIR ${JPEG_SRC}
  BINARY_DIR ${JPEG_BUILD}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_C_FLAGS_RELEASE=-O2 -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
             -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
             -DWITH_JAVA=OFF -DREQUIRE_SIMD=OFF
             # CMake's type-size probe cannot read a WebAssembly object; wasm32's sizes.
             -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${JPEG_BUILD} --target jpeg-static
  BUILD_BYPRODUCTS ${JPEG_BUILD}/libjpeg.a
  INSTALL_COMMAND ""
  LOG_CONFIGURE ON LOG_BUILD ON)
add_library(web_jpeg STATIC IMPORTED GLOBAL)
set_target_properties(web_jpeg PROPERTIES IMPORTED_LOCATION ${JPEG_BUILD}/libjpeg.a
                                          INTERFACE_INCLUDE_DIRECTORIES "${JPEG_SRC};${JPEG_BUILD}")
add_dependencies(web_jpeg web_jpeg_build)
add_library(JPEG::JPEG ALIAS web_jpeg)

add_library(web_offline_curl STATIC ${PROJECT_SOURCE_DIR}/platform/web/OfflineCurl.cpp)
target_include_directories(web_offline_curl SYSTEM PUBLIC ${WEB_HEADER_DIR})
add_library(CURL::libcurl ALIAS web_offline_curl)

# The page has one thread; the mutexes of the HTTP client stay, uncontended.
add_library(Threads::Threads INTERFACE IMPORTED)
