# What the browser build links in place of the system libraries of the native
# build. Emscripten ships no zlib, minizip or pugixml, so they are compiled here
# from Debian's source packages, unpacked by platform/web/debian-sources.sh into
# POGWUMP_WEB_SOURCES (scripts/web.sh does both). Header-only libraries (stb,
# RapidJSON) and the JNI headers come from the Debian packages installed for the
# native build. libcurl is replaced by platform/web/OfflineCurl.cpp: a page cannot
# open sockets, so every transfer fails as unreachable.
set(POGWUMP_WEB_SOURCES "" CACHE PATH "Folder of the unpacked Debian source packages (zlib, pugixml)")
if(NOT EXISTS "${POGWUMP_WEB_SOURCES}/zlib/zlib.h" OR NOT EXISTS "${POGWUMP_WEB_SOURCES}/pugixml/src/pugixml.cpp")
  message(FATAL_ERROR "POGWUMP_WEB_SOURCES must hold the unpacked zlib and pugixml source packages "
                      "(platform/web/debian-sources.sh DIR zlib pugixml)")
endif()

# Host headers are looked up outside Emscripten's sysroot, and only single
# folders of them are put on the include path (never /usr/include itself, whose
# C library headers would shadow the sysroot's).
function(pogwump_host_path var file)
  find_path(${var} ${file} PATHS ${ARGN} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endfunction()
pogwump_host_path(STB_INCLUDE_DIR stb_image.h /usr/include/stb)
pogwump_host_path(HOST_RAPIDJSON_DIR rapidjson/document.h /usr/include)
pogwump_host_path(HOST_CURL_DIR curl/curl.h /usr/include/x86_64-linux-gnu /usr/include/aarch64-linux-gnu /usr/include)
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
  set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
elseif(DEFINED ENV{JAVA_HOME})
  set(JAVA_HOME $ENV{JAVA_HOME})
endif()
pogwump_host_path(HOST_JNI_DIR jni.h ${JAVA_HOME}/include)
pogwump_host_path(HOST_JNI_MD_DIR jni_md.h ${JAVA_HOME}/include/linux)
set(JNI_INCLUDE_DIRS ${HOST_JNI_DIR} ${HOST_JNI_MD_DIR})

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
  ${ZLIB_SRC}/inftrees.c ${ZLIB_SRC}/zutil.c ${ZLIB_SRC}/uncompr.c)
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

add_library(web_offline_curl STATIC ${PROJECT_SOURCE_DIR}/platform/web/OfflineCurl.cpp)
target_include_directories(web_offline_curl SYSTEM PUBLIC ${WEB_HEADER_DIR})
add_library(CURL::libcurl ALIAS web_offline_curl)

# The page has one thread; the mutexes of the HTTP client stay, uncontended.
add_library(Threads::Threads INTERFACE IMPORTED)
